// PNG files from RGBA pixels (8 bits a channel, rows top first), encoded in memory through
// SDL2_image and written with FileUtils' atomic replace, so a reader never sees a part of a
// file. Safe on a worker thread once IMG_Init(IMG_INIT_PNG) has run on the main one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// pitch: bytes from one row to the next. False (out empty) when it cannot be encoded.
bool encodePng(const uint8_t* rgba, int width, int height, int pitch, std::vector<uint8_t>& out);
// Encodes and atomically writes an absolute path; false (logged) on failure.
bool writePng(const uint8_t* rgba, int width, int height, int pitch, const std::string& fullPath);

}  // namespace engine
