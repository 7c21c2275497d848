/*
 * Moves a node between its resting place and a point above a top edge, with one eased move serving
 * both ways. slideIn sets the starting position itself, while slideOut starts wherever the node
 * stands.
 */
#include "ui/PopupSlide.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

ActionInterval* easedMove(Vec2 to) {
    return EaseBackInOut::create(MoveTo::create(PopupSlide::kSeconds, to));
}

}  // namespace

float PopupSlide::aboveTop(const Node* node, float top) {
    // For a node anchored at its centre, top 480 and height 120 give 600, so its bottom edge waits
    // at 540, half its height clear.
    return top + node->getContentSize().height;
}

void PopupSlide::slideIn(Node* node, float x, float restY, float top) {
    node->setPosition(x, aboveTop(node, top));
    node->runAction(easedMove({x, restY}));
}

void PopupSlide::slideOut(Node* node, float top, std::function<void()> done) {
    const Vec2 out{node->getPositionX(), aboveTop(node, top)};
    if (!done) {
        node->runAction(easedMove(out));
        return;
    }
    node->runAction(Sequence::create(
        easedMove(out), CallFunc::create([node, done = std::move(done)] {
            RefPtr<Node> keep(node);  // alive until the step returns, even when done removes it
            done();
        })));
}
