/*
 * Gives the story scenes a shared way to stop music, fade through black and type a line into the
 * message box. Nothing is kept here between calls: the blocker and the line become children of the
 * node the caller passes.
 */
#include "story/StoryParts.h"

#include "engine/actions/Actions.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/LabelRPG.h"
#include "ui/ModalLayer.h"

using namespace engine;

void StoryParts::stopMusic() {
    Util::setBackgroundMusic("");
}

void StoryParts::fadeThroughBlack(Node* parent, int z, float fadeIn, float wait,
                                  std::function<void()> middle, float fadeOut) {
    ModalLayer* blocker = ModalLayer::create();
    if (!blocker) {
        // Without a blocker the change still has to happen, so middle runs at once, without a
        // fade.
        if (middle) middle();
        return;
    }
    blocker->setBackgroundOpacity(0);
    parent->addChild(blocker, z);
    blocker->runAction(Sequence::create(FadeIn::create(fadeIn), DelayTime::create(wait),
                                        CallFunc::create(std::move(middle)),
                                        FadeOut::create(fadeOut), RemoveSelf::create()));
}

LabelRPG* StoryParts::addTypedLine(Node* box, const std::string& text, int z, int tag) {
    LabelRPG* label = LabelRPG::createWithTTF(TTFConfig{Fonts::kGame, kLineFontSize}, "",
                                              TextHAlignment::LEFT, 0);
    if (!label) return nullptr;
    const Size b = box->getContentSize();
    label->setOriginalPosition(Vec2(0, b.height));
    // The insets keep the text off the frame: a 300 x 100 box leaves 280 x 90. At 0.05 s per
    // character, 40 characters take 2 s to type.
    label->setDimensions(b.width - kLineInsetWidth, b.height - kLineInsetHeight);
    label->setTextColor(Color4B{0, 0, 0, 255});
    label->setStringWithRunText(text, kTypeInterval);
    box->addChild(label, z, tag);
    return label;
}
