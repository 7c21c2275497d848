/*
 * Hands texts from callers to one worker thread through jars_, which mutex_ guards together with
 * both flags. save wakes the worker, and the worker wakes flush once the map is empty and no write
 * is running.
 */
#include "engine/net/CookieJarWriter.h"

#include "engine/platform/FileUtils.h"

namespace engine {

CookieJarWriter::CookieJarWriter()
    : CookieJarWriter([](const std::string& path, const std::string& text) {
          return FileUtils::getInstance()->writeStringToFile(text, path);
      }) {}

CookieJarWriter::CookieJarWriter(WriteFunction write) : write_(std::move(write)) {}

CookieJarWriter::~CookieJarWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();  // the worker writes what is left first
}

void CookieJarWriter::save(const std::string& path, std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jars_[path] = std::move(text);
        // Started under the lock, so concurrent first saves can't start two workers.
        if (!worker_.joinable()) worker_ = std::thread(&CookieJarWriter::work, this);
    }
    wake_.notify_one();
}

void CookieJarWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jars_.empty() && !writing_; });
}

void CookieJarWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jars_.empty(); });
        if (jars_.empty()) return;  // stopping, with every jar written
        auto newest = jars_.extract(jars_.begin());
        writing_ = true;
        // Writing without the lock keeps save from waiting on the disk; a text saved meanwhile for
        // the same path becomes a new entry and is written next.
        lock.unlock();
        write_(newest.key(), newest.mapped());
        lock.lock();
        writing_ = false;
        if (jars_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
