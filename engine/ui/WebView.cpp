/*
 * Shows a requested address as a centred caption on a flat panel. loadURL stores the address in
 * the view and in statics shared by all views, and the caption is laid out again whenever the
 * content size changes.
 */
#include "engine/ui/WebView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr Color4B kPanelColor{235, 235, 235, 255};
constexpr Color4B kCaptionColor{60, 60, 60, 255};
}  // namespace

std::string WebView::lastLoadedURL_;
int WebView::loadCount_ = 0;

WebView* WebView::create() {
    return createAndInit<WebView>();
}

bool WebView::init() {
    if (!Node::init()) return false;
    anchorPoint_ = {0.5f, 0.5f};
    caption_ = Label::createWithSystemFont("", "", kCaptionFontSize);
    if (!caption_) return false;
    caption_->setTextColor(kCaptionColor);
    caption_->setHorizontalAlignment(TextHAlignment::CENTER);
    addChild(caption_);
    layoutCaption();
    return true;
}

// Loading the same address twice counts twice. The record is kept even when the view has no
// caption.
void WebView::loadURL(const std::string& url) {
    url_ = url;
    lastLoadedURL_ = url;
    ++loadCount_;
    logDebug("web view: load %s", url.c_str());
    if (caption_) caption_->setString(url);
}

void WebView::resetRecord() {
    lastLoadedURL_.clear();
    loadCount_ = 0;
}

void WebView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutCaption();
}

void WebView::layoutCaption() {
    // The size can be set before init has made the caption; init then lays it out itself.
    if (!caption_) return;
    const Size size = getContentSize();
    // A panel narrower than both margins would give a negative width: 10 - 16 = -6 becomes 0.
    caption_->setMaxLineWidth(std::max(0.0f, size.width - 2 * kCaptionMargin));
    caption_->setPosition(size.width / 2, size.height / 2);
}

void WebView::draw(Renderer& renderer, const DrawContext& own) {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // The panel fades with the node: an opacity of 128 gives an alpha of 255 * 128 / 255 = 128.
    const Color4B panel(kPanelColor.r, kPanelColor.g, kPanelColor.b,
                        uint8_t(kPanelColor.a * own.opacity / 255));
    renderer.fillRect(Rect(0, 0, size.width, size.height), own.transform, panel);
}

}  // namespace engine
