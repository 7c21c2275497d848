/*
 * Turns rows of RGBA pixels into a PNG held in memory, and on request into a file. The pixels are
 * wrapped in an SDL surface, SDL2_image compresses that into a growing stream, and the stream's
 * callbacks store the bytes in the caller's vector. The file is written only after the whole
 * encoding has succeeded.
 */
#include "engine/render/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// An SDL stream that appends to a byte vector (SDL's own memory streams have a fixed size).
struct VectorStream {
    std::vector<uint8_t>* bytes;  // the output
    size_t position = 0;          // next byte written
};

VectorStream& streamOf(SDL_RWops* rw) { return *static_cast<VectorStream*>(rw->hidden.unknown.data1); }

Sint64 streamSize(SDL_RWops* rw) { return Sint64(streamOf(rw).bytes->size()); }

// A position past the end is accepted and the vector grows only at the next write; one before the
// start fails and leaves the position alone.
Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    VectorStream& s = streamOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = Sint64(s.position);
    if (whence == RW_SEEK_END) base = Sint64(s.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    s.position = size_t(base + offset);
    return Sint64(s.position);
}

size_t streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    VectorStream& s = streamOf(rw);
    const size_t bytes = size * count;
    // Grows only by what overruns the end: with 8 bytes held and position 6, writing 4 gives 10,
    // and the two overlapped bytes are replaced.
    if (s.bytes->size() < s.position + bytes) s.bytes->resize(s.position + bytes);
    std::memcpy(s.bytes->data() + s.position, data, bytes);
    s.position += bytes;
    return count;
}

int streamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool encodePng(const uint8_t* rgba, int width, int height, int pitch, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    // The surface borrows the pixels without copying, so freeing it leaves the caller's buffer
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height,
                                                              32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    VectorStream sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (ok) {
        rw->size = streamSize;
        rw->seek = streamSeek;
        rw->read = streamRead;
        rw->write = streamWrite;
        rw->close = streamClose;
        rw->hidden.unknown.data1 = &sink;
        ok = IMG_SavePNG_RW(surface, rw, 1) == 0;  // closes the stream
    }
    SDL_FreeSurface(surface);
    // Drops a partly written PNG.
    if (!ok) out.clear();
    return ok;
}

bool writePng(const uint8_t* rgba, int width, int height, int pitch, const std::string& fullPath) {
    std::vector<uint8_t> png;
    if (!encodePng(rgba, width, height, pitch, png)) {
        log("png: cannot encode %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png, fullPath);
}

}  // namespace engine
