// Sprite, music and button helpers: image swaps from files and sheet frames, sheet loading
// and unloading, the background music switch and the button bounce.
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAsset.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr float kBounceStepSeconds = 0.1f;  // each of the three scale steps
constexpr float kBounceUp = 1.03f;
constexpr float kBounceDown = 0.97f;

// Code points of UTF-8 text; a stray byte counts as one character.
std::u32string codePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        char32_t cp = length == 1 ? c : c & (0x3f >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3f);
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace

void Util::replaceSpriteImage(Sprite* sprite, std::string file) {
    if (!sprite) return;
    Sprite* source = Sprite::create(file);
    if (!source) {
        log("replaceSpriteImage: no image %s", file.c_str());
        return;
    }
    SpriteFrame* frame = source->getSpriteFrame();
    sprite->setTexture(frame->getTexture());
    sprite->setTextureRect(frame->getRect());
}

void Util::replaceSpriteImageFromCache(Sprite* sprite, std::string frameName) {
    if (!sprite) return;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        reportMissingAsset(AssetKind::Frame, frameName);
        return;
    }
    sprite->setTexture(frame->getTexture());
    sprite->setTextureRect(frame->getRect());
}

void Util::replaceSpriteImageFromCache2(Sprite* sprite, std::string frameName) {
    if (!sprite) return;
    if (!sprite->setSpriteFrame(frameName)) log("replaceSpriteImageFromCache2: no frame %s", frameName.c_str());
}

void Util::setBackgroundMusic(std::string file) {
    KeyValueStore* store = KeyValueStore::getInstance();
    if (file != store->getStringForKey("current_bgm", "")) {
        Audio::getInstance()->stopMusic();
        if (!file.empty() && isBGM()) Audio::getInstance()->playMusic(file, true);
    }
    store->setStringForKey("current_bgm", file);
    store->flush();
}

std::string Util::getCurrentBGM() { return KeyValueStore::getInstance()->getStringForKey("current_bgm", ""); }

void Util::loadSpriteFrame(std::vector<std::string> sheets) {
    for (const std::string& sheet : sheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

void Util::unloadSpriteFrame(std::vector<std::string> sheets) {
    TextureCache::getInstance()->removeAllTextures();
    for (const std::string& sheet : sheets) SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
}

Sequence* Util::buttonScaleAction() {
    return Sequence::create(ScaleTo::create(kBounceStepSeconds, kBounceUp),
                            ScaleTo::create(kBounceStepSeconds, kBounceDown),
                            ScaleTo::create(kBounceStepSeconds, 1.0f));
}

void Util::changeLabelColor(Label* label, std::string part, const Color3B& color) {
    if (!label || part.empty()) return;
    // Letter indices count characters; the game's texts are in the basic plane, where
    // these are the same as UTF-16 units.
    const std::u32string text = codePoints(label->getString());
    const std::u32string wanted = codePoints(part);
    const size_t start = text.find(wanted);
    if (start == std::u32string::npos) return;
    for (size_t i = start; i < start + wanted.size(); ++i)
        if (Sprite* letter = label->getLetter(int(i))) letter->setColor(color);
}

void Util::colorBracketedPart(Label* label, const Color3B& color) {
    if (!label) return;
    const std::u32string text = codePoints(label->getString());
    const size_t open = text.rfind(U'[');
    const size_t close = text.rfind(U']');
    if (open == std::u32string::npos || close == std::u32string::npos || close < open) return;
    // A tinted label multiplies its letters by the tint (blue under red draws black): the
    // tint moves into the text colour, so that the other letters look as before.
    const Color3B tint = label->getColor();
    if (tint != Color3B::WHITE) {
        const Color4B ink = label->getTextColor();
        const auto times = [](uint8_t a, uint8_t b) { return uint8_t(a * b / 255); };
        label->setTextColor({times(ink.r, tint.r), times(ink.g, tint.g), times(ink.b, tint.b), ink.a});
        label->setColor(Color3B::WHITE);
    }
    for (size_t i = open + 1; i < close; ++i)
        if (Sprite* letter = label->getLetter(int(i))) letter->setColor(color);
}
