"""JSON as the content files are written: a value on one line when it fits, else one entry a line."""

import json

WIDTH = 110


def dumps(value, indent=0, lead=0):
    """`lead` is what stands before the value on its first line (a key)."""
    flat = json.dumps(value, separators=(", ", ": "))
    if indent + lead + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            name = json.dumps(k) + ": "
            items.append(pad + name + dumps(v, indent + 2, len(name)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + dumps(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
