#include "engine/scene/View.h"

namespace engine {

View* View::create(const std::string& title, Size frameSize) {
    auto* view = new View();
    view->title_ = title;
    view->frameSize_ = frameSize;
    view->autorelease();
    return view;
}

}  // namespace engine
