// The type-out label's cost: 150 Japanese characters (size 16, 280 wide) typing at 0.05 s
// each, headless at 640 x 1136 in 1/60 s frames. Prints the extra time of a frame in which
// a character lands, over a frame with the text complete (each until its pixels are done),
// as a share of the 16.7 ms frame budget. Last line: share=N% renderer=NAME
#include <cstdio>
#include <string>

#include "bench/HeadlessFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SDLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/LabelRPG.h"

using namespace engine;

namespace {

constexpr float kScale = 2;  // pixels per design unit
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kCharacters = 150;
constexpr float kFontSize = 16;
constexpr float kLineWidth = 280;
constexpr float kInterval = 0.05f;  // seconds per character, as the story scenes type
constexpr int kPasses = 4;          // the whole text typed this many times

std::string japaneseText() {
    const std::string kana[] = {"借", "金", "ま", "み", "れ", "の", "父",
                                "は", "今", "日", "も", "行", "く"};
    std::string text;
    for (int i = 0; i < kCharacters; ++i) text += kana[i % 13];
    return text;
}

}  // namespace

int main() {
    auto renderer = HeadlessFrame::startRenderer("bench_label_rpg");
    if (!renderer) return 1;
    FileUtils::getInstance()->setAssetRoot(ZEL_ASSET_ROOT);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
    Director* director = Director::getInstance();
    director->setFrameSize(HeadlessFrame::kWidth, HeadlessFrame::kHeight);
    director->setDesignResolutionSize(320, 568);
    director->setContentScaleFactor(kScale);
    LabelRPG* label =
        LabelRPG::createWithTTF({"fonts/DuvedaRazir.ttf", kFontSize}, "", TextHAlignment::LEFT, 0);
    if (!label) {
        std::fprintf(stderr, "bench_label_rpg: set-up failed (assets built?)\n");
        return 1;
    }
    director->setRenderer(renderer.get());
    label->setMaxLineWidth(kLineWidth);
    label->setOriginalPosition({20, 540});
    Scene* scene = Scene::create();
    scene->addChild(label);
    director->runWithScene(scene);
    director->mainLoop(kFrameSeconds);

    const std::string text = japaneseText();
    auto frame = [director] { director->mainLoop(kFrameSeconds); };
    double landingMs = 0, completeMs = 0;
    int landingFrames = 0, completeFrames = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        label->setStringWithRunText(text, kInterval);
        while (label->isMessageRemain()) {
            const unsigned before = label->getShownBytes();
            const double spent = HeadlessFrame::timed(*renderer, frame);
            if (label->getShownBytes() != before) {
                landingMs += spent;
                ++landingFrames;
            }
        }
        // As many frames with the whole text standing still.
        for (int i = 0; i < kCharacters; ++i) {
            completeMs += HeadlessFrame::timed(*renderer, frame);
            ++completeFrames;
        }
    }
    landingMs /= landingFrames;
    completeMs /= completeFrames;
    std::printf("frame with a character landing: %.3f ms (%d frames)\n", landingMs, landingFrames);
    std::printf("frame with the text complete: %.3f ms (%d frames)\n", completeMs, completeFrames);
    director->reset();
    director->setRenderer(nullptr);
    AutoreleasePool::getInstance().drain();
    const std::string drew = renderer->getName();
    renderer.reset();
    const double extra = landingMs > completeMs ? landingMs - completeMs : 0;
    std::printf("share=%.1f%% renderer=%s\n", 100.0 * extra / HeadlessFrame::kBudgetMs, drew.c_str());
    return 0;
}
