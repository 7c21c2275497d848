/*
 * Stores the title and pixel size given at creation; init has no failing case.
 */
#include "engine/scene/View.h"

namespace engine {

View* View::create(const std::string& title, Size frameSize) { return createAndInit<View>(title, frameSize); }

bool View::init(const std::string& title, Size frameSize) {
    title_ = title;
    frameSize_ = frameSize;
    return true;
}

}  // namespace engine
