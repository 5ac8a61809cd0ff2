#!/usr/bin/env python3
"""A property soak of the autoplay bot: many seeded games over levels, skills, frame times and the
phone flag, each played five times (plain; with dumps and a trace, twice; with the trace alone;
with the dumps alone), with invariants checked on every dump, every trace line and the summary.

Usage: scripts/soak.py [--size ci|long] [--waystrike PATH] [--content DIR ...] [--jobs N]
                       [--lenient INVARIANT ...] [--seeds N]

Prints a Markdown table of games, frames, dumps and trace lines checked and the violations of each
invariant; each violation names the command that shows it. The exit code is 1 when an invariant
that is not lenient was broken. `ci` plays a couple of hundred short games, `long` 10,800 full ones.
"""

import argparse
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass

from soak_checks import INVARIANTS, Checker, Result, components, reproduce, strict_json

LEVELS = ("Level1", "Level1Coop", "Fight")
SKILLS = ("0", "0.5", "1")
# (name, --dt, --mobile); game lengths are in seconds so that every frame time plays as long.
VARIANTS = (("60 Hz", None, False), ("30 Hz", "0.033333335", False), ("120 Hz", "0.008333334", False),
            ("phone", None, True))
SIZES = {
    # seeds, seconds of play at most, seconds between dumps
    "ci": (6, 60, 5),
    "long": (300, 600, 5),
}


@dataclass
class Game:
    level: str
    skill: str
    seed: int
    dt: str | None
    mobile: bool
    frames: int
    dump_every: int

    def options(self):
        options = ["run", self.level, "--bot", "--seed", str(self.seed), "--bot-skill", self.skill,
                   "--frames", str(self.frames)]
        if self.dt:
            options += ["--dt", self.dt]
        if self.mobile:
            options.append("--mobile")
        return options

    def step(self):
        return float(self.dt) if self.dt else 1 / 60


class Runner:
    def __init__(self, waystrike, content, folder):
        self.waystrike = waystrike
        self.content = content
        self.folder = folder

    def run(self, options, dump_at=None, traced=False):
        trace = os.path.join(self.folder, "trace.jsonl")
        command = [self.waystrike] + options + [word for folder in self.content for word in ("--content", folder)]
        if dump_at:
            command += ["--dump-at", ",".join(map(str, dump_at))]
        if traced:
            command += ["--trace", trace]
        done = subprocess.run(command, capture_output=True, check=False)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} exited {done.returncode}: {done.stderr.decode()[-500:]}")
        text = ""
        if traced:
            with open(trace, encoding="utf-8") as file:
                text = file.read()
        return done.stdout.decode(), text


def summary_line(output):
    lines = [line for line in output.splitlines() if line.startswith('{"summary"')]
    return lines[-1] if lines else ""


def play(job):
    game, waystrike, content = job
    result = Result()
    folder = tempfile.mkdtemp(prefix="waystrike-soak-")
    try:
        soak_game(Runner(waystrike, content, folder), game, result)
    except (OSError, RuntimeError, ValueError, KeyError, TypeError, IndexError) as error:
        result.add("runs", f"runs: the game could not be checked: {error!r}\n  reproduce: {reproduce(game)}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return game, result


def soak_game(runner, game, result):
    options = game.options()
    plain, _ = runner.run(options)
    line = summary_line(plain)
    last = strict_json(line)["summary"]["frames"]
    offset = (game.seed * 37) % game.dump_every
    dump_at = sorted(set(range(game.dump_every - offset, last, game.dump_every)) | {last})
    watched, trace = runner.run(options, dump_at, traced=True)
    again, trace_again = runner.run(options, dump_at, traced=True)
    checker = Checker(game, result)
    if (watched, trace) != (again, trace_again):
        checker.fail("deterministic", None, "two runs of the same command wrote different "
                                            + ("dumps" if watched != again else "traces"))
    traced_only, trace_only = runner.run(options, traced=True)
    dumps_only, _ = runner.run(options, dump_at)
    plain_command = "waystrike " + " ".join(options)
    dumps_command = f"{plain_command} --dump-at {','.join(map(str, dump_at))}"
    for what, seen in (("a trace", summary_line(traced_only)), ("dumps and a trace", summary_line(watched))):
        if seen != line:
            checker.fail("observers", None, f"the summary with {what} differs from the plain one",
                         f"compare `{plain_command}` with `{reproduce(game)}`")
    if dumps_only != watched:
        checker.fail("observers", None, "the dumps differ with and without a trace",
                     f"compare `{dumps_command}` with it plus --trace trace.jsonl")
    if trace_only != trace:
        checker.fail("observers", None, "the trace differs with and without dumps",
                     f"compare the traces of `{reproduce(game)}` with and without --dump-at {','.join(map(str, dump_at))}")
    checker.trace(trace)
    dumps = [strict_json(text) for text in watched.splitlines() if text.startswith('{"frame"')]
    limit = 3 + max([c["endTime"] for d in dumps[:1] for _, c in components(d["objects"], "WSKSlowMotion")] or [2])
    for dump in dumps:
        checker.dump(dump, limit)
    checker.summary(strict_json(summary_line(watched))["summary"], dumps[-1] if dumps else None)


def games_of(size, seeds):
    count, seconds, dump_seconds = SIZES[size]
    count = seeds or count
    games = []
    for level in LEVELS:
        for skill in SKILLS:
            for _, dt, mobile in VARIANTS:
                step = float(dt) if dt else 1 / 60
                for seed in range(1, count + 1):
                    games.append(Game(level, skill, seed, dt, mobile, round(seconds / step), round(dump_seconds / step)))
    return games


def table(games, results, lenient):
    total = Result()
    broken = {name: [0, 0] for name in INVARIANTS}
    for result in results:
        total.frames += result.frames
        total.dumps += result.dumps
        total.trace_lines += result.trace_lines
        for name, messages in result.violations.items():
            broken[name][0] += len(messages)
            broken[name][1] += 1
    lines = ["| games | frames | dumps checked | trace lines |", "|---:|---:|---:|---:|",
             f"| {len(games)} | {total.frames:,} | {total.dumps:,} | {total.trace_lines:,} |", "",
             "| invariant | violations | games | what holds |", "|---|---:|---:|---|"]
    for name, text in INVARIANTS.items():
        mark = " (lenient)" if name in lenient else ""
        lines.append(f"| {name}{mark} | {broken[name][0]:,} | {broken[name][1]:,} | {text} |")
    return "\n".join(lines), broken


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", choices=SIZES, default="ci")
    parser.add_argument("--seeds", type=int, help="seeds 1 to N instead of the size's number")
    parser.add_argument("--waystrike", default="build/default/waystrike")
    parser.add_argument("--content", action="append",
                        help="a content folder, repeatable (default: content/, then the build's generated content "
                             "beside the command)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--lenient", action="append", default=[], choices=INVARIANTS,
                        help="report this invariant's violations without failing")
    parser.add_argument("--show", type=int, default=3, help="games printed in full per invariant (default 3)")
    args = parser.parse_args()
    if not os.access(args.waystrike, os.X_OK):
        parser.error(f"--waystrike: {args.waystrike} is not an executable")
    games = games_of(args.size, args.seeds)
    content = args.content or ["content", os.path.join(os.path.dirname(args.waystrike), "content")]
    content = [os.path.abspath(folder) for folder in content]
    jobs = [(game, os.path.abspath(args.waystrike), content) for game in games]
    with multiprocessing.Pool(args.jobs) as pool:
        played = pool.map(play, jobs, chunksize=1)
    results = [result for _, result in played]
    for name in INVARIANTS:
        messages = [m for result in results for m in result.violations.get(name, []) if m is not None]
        for message in messages[:args.show]:
            print(message)
        if len(messages) > args.show:
            print(f"{name}: {len(messages) - args.show} more games")
    text, broken = table(games, results, set(args.lenient))
    print(f"\nSoak ({args.size}): {len(LEVELS)} levels, skills {', '.join(SKILLS)}, "
          f"{', '.join(v[0] for v in VARIANTS)}, seeds 1 to {games[-1].seed}\n")
    print(text)
    failed = [name for name, (count, _) in broken.items() if count and name not in args.lenient]
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
