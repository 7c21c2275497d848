// Writes cookie jar files on a thread of its own, so that the frame loop never waits on the
// disk. save() hands over a jar's whole text and returns at once; a newer text for the same
// file replaces one not yet written. flush() waits until every text handed over is written;
// the destructor flushes, so a jar saved before the process ends is never lost. Files are
// replaced atomically (FileUtils), unless a test gives its own write function.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class CookieJarWriter {
public:
    // Writes the whole text to the absolute path; false when it failed (logged).
    using WriteFunction = std::function<bool(const std::string& path, const std::string& text)>;

    CookieJarWriter();
    explicit CookieJarWriter(WriteFunction write);
    ~CookieJarWriter();
    CookieJarWriter(const CookieJarWriter&) = delete;
    CookieJarWriter& operator=(const CookieJarWriter&) = delete;

    void save(const std::string& path, std::string text);
    // Blocks until nothing handed over is left unwritten.
    void flush();

private:
    void work();

    WriteFunction write_;
    std::mutex mutex_;
    std::condition_variable wake_;             // a text came, or stopping
    std::condition_variable idle_;             // the worker has nothing left
    std::map<std::string, std::string> jars_;  // path -> newest text, not yet written
    bool writing_ = false;                     // the worker holds a text it is writing
    bool stopping_ = false;                    // the destructor runs
    std::thread worker_;                       // started with the first save
};

}  // namespace engine
