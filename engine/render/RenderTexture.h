// A texture nodes can be drawn into: begin(), visit nodes (their own transforms, with the
// texture's bottom-left as the origin), end(). It shows itself through a child sprite.
// A colour mask (alpha only, for example) and the sprites' blend functions apply while
// drawing, so an eraser brush clears the cover's alpha. The drawing stays on the renderer
// until the pixels are read or saved, which reads them back. Draws through the director's
// renderer; with none (or one without targets) only clear() changes the pixels.
#pragma once

#include <string>

#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class RenderTexture : public Node {
public:
    RenderTexture();
    ~RenderTexture() override;
    // Size in design units (whole numbers); null for an empty size.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // Clears to a colour (components 0..1), alpha included.
    void clear(float r, float g, float b, float a);
    // Draws a node and its subtree into the texture (inside begin/end, or on its own).
    void visitNode(Node* node);
    // Channels written while drawing; restored to all by end().
    void setColorMask(bool red, bool green, bool blue, bool alpha);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_.get(); }
    // Pixel at x from the left, y from the top (texture pixels).
    Color4B readPixel(int x, int y) const;
    // Writes a PNG with alpha into the writable directory now (it blocks for the encoding);
    // false on failure.
    bool saveToFile(const std::string& fileName);
    // The same without stalling the frame: the pixels are copied now, the file is written on
    // a worker and the callback runs on the main loop (see ScreenCapture). Call after end().
    bool saveToFileAsync(const std::string& fileName, ScreenCapture::Callback callback,
                         Ref* owner = nullptr);

private:
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;  // child that shows the texture
    bool drawing_ = false;      // between begin and end, with a target pushed
    bool begun_ = false;        // between begin and end
};

}  // namespace engine
