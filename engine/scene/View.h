// The surface the director draws on: a title and a size in pixels. The host makes one for
// its window or offscreen surface before launch; a game may make one when none exists.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class View : public Ref {
public:
    static View* create(const std::string& title, Size frameSize = {640, 1136});
    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    bool init(const std::string& title, Size frameSize);

private:
    std::string title_;  // window title
    Size frameSize_;     // pixels
};

}  // namespace engine
