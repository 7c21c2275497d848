// The web view stand-in records what it was asked to load.
#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WebView.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

TEST(WebViewTest, RecordsTheAddressAndShowsItAsCaption) {
    Harness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    // The record is static and shared by all views, so loads from an earlier test would otherwise
    // show up in the counts below.
    WebView::resetRecord();

    WebView* view = WebView::create();
    ASSERT_NE(view, nullptr);
    view->setContentSize({320, 518});
    view->setPosition(160, 568 - 259);
    scene->addChild(view);
    EXPECT_EQ(view->getURL(), "");
    EXPECT_EQ(WebView::getLoadCount(), 0);

    view->loadURL("http://127.0.0.1:8080/kiyaku.html");
    view->loadURL("http://127.0.0.1:8080/privacy.html");
    harness.frames(1);
    // The second load replaces the address, while the count adds both.
    EXPECT_EQ(view->getURL(), "http://127.0.0.1:8080/privacy.html");
    EXPECT_EQ(WebView::getLastLoadedURL(), "http://127.0.0.1:8080/privacy.html");
    EXPECT_EQ(WebView::getLoadCount(), 2);
    EXPECT_EQ(view->getCaption()->getString(), "http://127.0.0.1:8080/privacy.html");
    // The caption is the address in full, yet its label must fit the width left between the two
    // margins.
    EXPECT_LE(view->getCaption()->getContentSize().width, 320 - 2 * WebView::kCaptionMargin);

    // The record outlives the view.
    view->removeFromParent();
    harness.frames(2);
    EXPECT_EQ(WebView::getLastLoadedURL(), "http://127.0.0.1:8080/privacy.html");
    // The view has left the scene, so the reset works without one and leaves nothing for later
    // tests.
    WebView::resetRecord();
    EXPECT_EQ(WebView::getLastLoadedURL(), "");
}

}  // namespace
