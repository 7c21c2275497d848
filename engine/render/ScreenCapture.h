// Saves pictures as PNG files in the writable directory without stalling the frame. The
// pixels are copied on the frame loop (the screen's last frame, or a texture such as a
// render texture's after end()); a worker thread encodes them and writes the file under a
// temporary name renamed into place, so it appears complete or not at all; the completion
// runs on the main loop, from the director's "capture" frame service.
//   ScreenCapture::getInstance()->saveScreen("share.png", [](bool saved, const std::string& path) {...});
//   renderTexture->saveToFileAsync("share.png", callback);   // the same for a render texture
// A save of a file whose earlier save has not finished replaces it: the file gets the newer
// pixels and both callbacks hear that outcome. A name must be a relative path inside the
// writable directory (missing folders are made). shutdown() (hosts call it before SDL ends; it also runs at exit)
// finishes the queued writes, joins the worker and drops completions not yet delivered.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Texture;

class ScreenCapture {
public:
    // saved: the file is complete at fullPath; false when it could not be written.
    using Callback = std::function<void(bool saved, const std::string& fullPath)>;

    static ScreenCapture* getInstance();

    // Each returns false (logged) when nothing was queued: a bad name or no pixels; the
    // callback then still runs on the main loop, with saved false. With an owner, the
    // callback is dropped once the owner is destroyed.
    bool saveScreen(const std::string& fileName, Callback callback, Ref* owner = nullptr);
    bool saveTexture(Texture* texture, const std::string& fileName, Callback callback,
                     Ref* owner = nullptr);
    // RGBA rows, top first, width * 4 bytes each.
    bool savePixels(std::vector<uint8_t> rgba, int width, int height, const std::string& fileName,
                    Callback callback, Ref* owner = nullptr);

    // Saves queued or being written, plus completions waiting for the main loop.
    size_t getPendingCount() const;
    void shutdown();

    // The absolute path a name saves to; empty when the name is absolute, empty, a folder
    // or climbs out of the writable directory.
    static std::string pathInWritableDirectory(const std::string& fileName);

    ~ScreenCapture();

private:
    struct Listener {
        Callback callback;
        WeakRef<Ref> owner;  // observed, not retained
        bool hasOwner = false;
    };
    struct Job {
        std::string path;               // absolute
        std::vector<uint8_t> rgba;      // pixels, top row first
        int width = 0, height = 0;      // pixels
        std::vector<Listener> listeners;
        bool superseded = false;        // a newer save of the same path took its listeners
    };
    struct Finished {
        std::vector<Listener> listeners;
        bool saved = false;
        std::string path;
    };

    ScreenCapture();
    void queue(std::unique_ptr<Job> job);
    void refuse(const std::string& path, Listener listener);
    void work();
    void deliver();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> jobs_;  // waiting for the worker
    Job* current_ = nullptr;                 // being encoded and written
    std::vector<Finished> finished_;         // waiting for the main loop
    std::thread worker_;                     // started with the first save
    bool stopping_ = false;                  // shutdown asked
};

}  // namespace engine
