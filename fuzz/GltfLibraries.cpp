// The glTF reader's libraries, built here from their headers so that the fuzzer instruments them
// (the desktop build links the packaged ones). The reader decodes images itself, through
// stb_image; the library's own image code is built too, as every user of its header expects.
// The library's header brings in stb_image and stb_image_write, implementations included.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
