/*
 * Creates the bars and hangs them on a scene's layer, setting up each bar's buttons before it is
 * added. The single-bar functions hand back the bar for further use, while addBoth drops both
 * results, so a failed bar is simply absent.
 */
#include "ui/MainBars.h"

#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"

HeaderMenuLayer* MainBars::addStatusBar(engine::Node* layer, bool withMenu) {
    HeaderMenuLayer* bar = HeaderMenuLayer::create();
    if (!bar) return nullptr;
    if (withMenu) bar->setMenu(true);
    layer->addChild(bar, kStatusBarZ, kStatusBarTag);
    return bar;
}

FooterMenuLayer* MainBars::addNavigationBar(engine::Node* layer, int areaSceneId) {
    FooterMenuLayer* bar = FooterMenuLayer::create();
    if (!bar) return nullptr;
    bar->setMenu(areaSceneId);
    layer->addChild(bar, kNavigationBarZ, kNavigationBarTag);
    return bar;
}

void MainBars::addBoth(engine::Node* layer, int areaSceneId) {
    addStatusBar(layer, true);
    addNavigationBar(layer, areaSceneId);
}
