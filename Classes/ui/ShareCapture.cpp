/*
 * Draws a node into an off-screen texture and hands the picture to an asynchronous save, so save
 * returns before the file is sure to exist.
 */
#include "ui/ShareCapture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace engine;

std::string ShareCapture::path() {
    return FileUtils::getInstance()->getWritablePath() + kFile;
}

void ShareCapture::save(Node* root) {
    const std::string full = path();
    // The cached texture is keyed by the full path; left in place, it would be served again after
    // the file is overwritten.
    if (FileUtils::getInstance()->isFileExist(full))
        TextureCache::getInstance()->removeTextureForKey(full);
    const Size visible = Director::getInstance()->getVisibleSize();
    RenderTexture* capture = RenderTexture::create(int(visible.width), int(visible.height));
    if (!capture) return;
    capture->setPosition(visible.width / 2, visible.height / 2);
    // What is visited between begin and end is drawn into the texture and not onto the screen.
    capture->begin();
    capture->visitNode(root);
    capture->end();
    capture->saveToFileAsync(
        kFile,
        [](bool saved, const std::string& fullPath) {
            if (!saved) log("the screenshot %s could not be saved", fullPath.c_str());
        },
        root);
}
