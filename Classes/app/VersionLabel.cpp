/*
 * Formats the app version into a bold system-font label and anchors it to the right edge by its
 * measured width.
 */
#include "app/VersionLabel.h"

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "ui/Fonts.h"

using namespace engine;

namespace {
constexpr float kVersionFontSize = 15;
constexpr float kVersionRightMargin = 5;  // from the right edge to the label's right side
constexpr float kVersionY = 60;           // centre height
}  // namespace

Label* VersionLabel::create() {
    Label* version = Label::createWithSystemFont(Util::formatText("ver.%s", AppPlatform::getAppVer()),
                                                 Fonts::kSystemBold, kVersionFontSize, Size(),
                                                 TextHAlignment::CENTER);
    if (!version) return nullptr;
    version->setTextColor({0, 0, 0, 255});
    const Size visible = Director::getInstance()->getVisibleSize();
    // The width is known once the text is set, so the position comes last: a label 60 wide on a
    // visible width of 320 is centred at 320 - 30 - 5 = 285 and ends at 315.
    version->setPosition(visible.width - version->getContentSize().width / 2 - kVersionRightMargin,
                         kVersionY);
    return version;
}
