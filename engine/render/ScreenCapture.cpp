/*
 * Turns screen, texture or raw pixels into PNG files through a queue served by one thread. A save
 * checks its name and size, becomes a job, and is encoded by the worker with the mutex released;
 * its outcome goes to a finished list that the frame service empties, running the callbacks from
 * there. Refused saves join the same list, so callbacks do not run inside the save call. One mutex
 * guards the queue, the running job, the finished list and the stop flag.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
constexpr const char* kServiceName = "capture";
constexpr int kBytesPerPixel = 4;  // RGBA
}  // namespace

ScreenCapture* ScreenCapture::getInstance() {
    static ScreenCapture capture;  // its destructor joins the worker at exit
    return &capture;
}

ScreenCapture::ScreenCapture() {
    // The PNG codec is set up here, on the main thread, before the worker uses it.
    IMG_Init(IMG_INIT_PNG);
    Director::getInstance()->addFrameService(kServiceName, [this](float) { deliver(); });
}

ScreenCapture::~ScreenCapture() { shutdown(); }

// Compares each whole component between slashes, so "a/../b" is rejected at its second part while
// "a..b" passes. The check is on text alone; the file need not exist.
std::string ScreenCapture::pathInWritableDirectory(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return "";
    // No ".." component: the file stays inside the writable directory.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return "";
        start = end + 1;
    }
    return FileUtils::getInstance()->getWritablePath() + name;
}

bool ScreenCapture::saveScreen(const std::string& fileName, Callback callback, Ref* owner) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !renderer->readPixels(rgba, width, height)) {
        log("capture: no screen pixels for %s", fileName.c_str());
        refuse(fileName, {std::move(callback), WeakRef<Ref>(owner), owner != nullptr});
        return false;
    }
    return savePixels(std::move(rgba), width, height, fileName, std::move(callback), owner);
}

bool ScreenCapture::saveTexture(Texture* texture, const std::string& fileName, Callback callback,
                                Ref* owner) {
    SDL_Surface* surface = texture ? texture->getSurface() : nullptr;
    if (!surface) {
        log("capture: no texture pixels for %s", fileName.c_str());
        refuse(fileName, {std::move(callback), WeakRef<Ref>(owner), owner != nullptr});
        return false;
    }
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    const size_t rowBytes = size_t(width) * kBytesPerPixel;
    std::vector<uint8_t> rgba(rowBytes * height);
    // Rows are copied one by one because the surface's pitch may exceed width * 4. The copy has no
    // padding, which is the exact size savePixels checks for.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + rowBytes * y,
                    static_cast<const uint8_t*>(surface->pixels) + size_t(surface->pitch) * y, rowBytes);
    return savePixels(std::move(rgba), width, height, fileName, std::move(callback), owner);
}

bool ScreenCapture::savePixels(std::vector<uint8_t> rgba, int width, int height,
                               const std::string& fileName, Callback callback, Ref* owner) {
    Listener listener{std::move(callback), WeakRef<Ref>(owner), owner != nullptr};
    const std::string path = pathInWritableDirectory(fileName);
    if (path.empty()) {
        log("capture: refusing to save to '%s'", fileName.c_str());
        refuse(fileName, std::move(listener));
        return false;
    }
    // The first factor is widened to size_t, so the product is not computed in int. A 2x3 picture
    // must bring exactly 2 * 3 * 4 = 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * kBytesPerPixel) {
        log("capture: %dx%d pixels do not make a picture for %s", width, height, fileName.c_str());
        refuse(path, std::move(listener));
        return false;
    }
    auto job = std::make_unique<Job>();
    job->path = path;
    job->rgba = std::move(rgba);
    job->width = width;
    job->height = height;
    job->listeners.push_back(std::move(listener));
    queue(std::move(job));
    return true;
}

// Keeps at most one waiting job per path. A waiting job takes the new pixels and adds the new
// listeners after its own; it needs no second wake, having been announced when it was pushed.
void ScreenCapture::queue(std::unique_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& waiting : jobs_) {
        if (waiting->path != job->path) continue;
        // Not started yet: the newer pixels take its place.
        waiting->rgba = std::move(job->rgba);
        waiting->width = job->width;
        waiting->height = job->height;
        for (Listener& l : job->listeners) waiting->listeners.push_back(std::move(l));
        return;
    }
    if (current_ && current_->path == job->path) {
        // Being written: it finishes unreported, and the newer save replaces the file.
        current_->superseded = true;
        // The older listeners go in front, so callbacks keep the order in which the saves were
        // asked for. The worker leaves the listeners alone while it is unlocked, which is why they
        // can be moved out here.
        job->listeners.insert(job->listeners.begin(),
                              std::make_move_iterator(current_->listeners.begin()),
                              std::make_move_iterator(current_->listeners.end()));
        current_->listeners.clear();
    }
    jobs_.push_back(std::move(job));
    // A save after shutdown() clears the stop flag and starts a fresh thread, since join() left
    // worker_ not joinable.
    stopping_ = false;
    if (!worker_.joinable()) worker_ = std::thread(&ScreenCapture::work, this);
    wake_.notify_one();
}

void ScreenCapture::refuse(const std::string& path, Listener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    Finished failed;
    failed.listeners.push_back(std::move(listener));
    failed.path = path;
    finished_.push_back(std::move(failed));
}

void ScreenCapture::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The predicate also catches a wake sent before the wait began. Stopping with jobs left
        // still goes on to write them.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with every queued write done
        std::unique_ptr<Job> job = std::move(jobs_.front());
        jobs_.pop_front();
        current_ = job.get();
        lock.unlock();
        std::error_code ignored;  // a missing folder fails the write below, which says so
        std::filesystem::create_directories(std::filesystem::path(job->path).parent_path(), ignored);
        const bool saved = writePng(job->rgba.data(), job->width, job->height,
                                    job->width * kBytesPerPixel, job->path);
        lock.lock();
        current_ = nullptr;
        if (!job->superseded) finished_.push_back({std::move(job->listeners), saved, job->path});
    }
}

void ScreenCapture::deliver() {
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_.empty()) return;
        // The list is taken whole and the mutex released before callbacks run, so a callback may
        // start another save without deadlocking.
        done.swap(finished_);
    }
    for (Finished& f : done) {
        if (!f.saved) log("capture: %s was not saved", f.path.c_str());
        // hasOwner separates a listener made without an owner, which still runs, from one whose
        // owner is gone.
        for (Listener& l : f.listeners)
            if (l.callback && (!l.hasOwner || l.owner.get())) l.callback(f.saved, f.path);
    }
}

size_t ScreenCapture::getPendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + (current_ ? 1 : 0) + finished_.size();
}

// Setting the flag under the mutex keeps the worker from missing it between testing its condition
// and sleeping. The join happens unlocked, as the worker needs the mutex to finish. A second call
// finds no thread to join.
void ScreenCapture::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.clear();
}

}  // namespace engine
