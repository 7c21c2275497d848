// A stand-in for a page viewer: it loads nothing, it records the address it was asked to
// load (also in a static record of the last address, for tests and scripts) and draws a
// plain panel over its content size with the address as a caption.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Label;

class WebView : public Node {
public:
    WebView() = default;
    static WebView* create();
    bool init() override;

    void loadURL(const std::string& url);
    const std::string& getURL() const { return url_; }
    // The address of the latest load by any view and the number of loads; tests reset them.
    static const std::string& getLastLoadedURL() { return lastLoadedURL_; }
    static int getLoadCount() { return loadCount_; }
    static void resetRecord();

    Label* getCaption() const { return caption_; }
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const DrawContext& own) override;

    static constexpr float kCaptionFontSize = 12;  // design units
    static constexpr float kCaptionMargin = 8;     // design units from the panel's edges

private:
    void layoutCaption();

    std::string url_;                   // the address last loaded by this view
    Label* caption_ = nullptr;          // child
    static std::string lastLoadedURL_;  // the address last loaded by any view
    static int loadCount_;              // loads since the last reset
};

}  // namespace engine
