/*
 * Turns touches into presses of menu items. A touch that begins on an item is claimed, and
 * activeItem_ then follows the finger from item to item until the touch ends, is cancelled or the
 * menu leaves the scene. Selecting, unselecting or enabling an image item changes a flag and then
 * chooses again which image is visible. The hit test walks the child list backwards, so it depends
 * on that list being sorted, which happens when a touch begins.
 */
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

// --- MenuItem -----------------------------------------------------------------------

MenuItem::MenuItem() { anchorPoint_ = {0.5f, 0.5f}; }

MenuItem* MenuItem::create(const Callback& callback) {
    return createAndInit<MenuItem>([&](MenuItem& item) { return item.initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const Callback& callback) {
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    // A copy is called because the callback may give the item a new callback, which would destroy
    // the function while it runs.
    Callback cb = callback_;
    cb(this);
}

// --- MenuItemSprite -----------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    return createAndInit<MenuItemSprite>(
        [&](MenuItemSprite& item) { return item.initWithImages(normal, selected, disabled, callback); });
}

// Any image may be null. The item takes its size from the normal image, so without one the size is
// left as it was.
bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    const Callback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three image pointers, so one routine serves them all. The
// old image is removed before the slot is overwritten.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // Images share the item's origin corner, so a selected image larger than the normal one
        // sticks out on the far sides instead of around the centre.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Runs even when the same node is passed again, which picks up a changed image size. A null
    // image keeps the previous size.
    if (normal_) setContentSize(normal_->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

// Falls back to the normal image when the wanted one is missing: a disabled item without a
// disabled image shows the normal one, even while it is selected.
void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_) {
        shown = disabled_;
    } else if (enabled_ && selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base call sets the flag that updateImages reads, so it comes first.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

// --- Menu ---------------------------------------------------------------------------

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAndInit<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    // Null entries use up no z value: {A, null, B} gives A 0 and B 1, which keeps the array order
    // when children are sorted.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    listenForTouches();
    return true;
}

// Searches from the last child to the first, so the upper of two overlapping items wins. Hidden
// and disabled items are passed over and do not shield an item beneath them.
MenuItem* Menu::itemForTouch(Touch* touch) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsWorldPoint(touch->getLocation())) return item;
    }
    return nullptr;
}

void Menu::listenForTouches() {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch) {
        if (!enabled_ || !isVisibleInTree()) return false;
        // Children may have been added or reordered since the last sort, and itemForTouch trusts
        // the list order.
        sortChildren();
        activeItem_ = itemForTouch(touch);
        if (!activeItem_) return false;
        activeItem_->selected();
        return true;
    };
    // Sliding off an item unselects it and sliding onto another selects that one, so a press can
    // end on a different item than it began on. Between items activeItem_ is null while the touch
    // stays claimed.
    listener_->onTouchMoved = [this](Touch* touch) {
        MenuItem* current = itemForTouch(touch);
        if (current == activeItem_) return;
        if (activeItem_) activeItem_->unselected();
        activeItem_ = current;
        if (activeItem_) activeItem_->selected();
    };
    listener_->onTouchEnded = [this](Touch* touch) {
        MenuItem* item = activeItem_;
        // Cleared before the callback runs: if the callback takes the menu out of the scene,
        // onExit finds no item left to unselect.
        activeItem_ = nullptr;
        if (!item) return;
        item->unselected();
        // Moves may not have been reported: the end point itself must be on the item.
        if (itemForTouch(touch) == item) item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*) {
        if (activeItem_) activeItem_->unselected();
        activeItem_ = nullptr;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

// A touch may still be down when the menu leaves the scene. Without this the item would still look
// pressed on return.
void Menu::onExit() {
    if (activeItem_) activeItem_->unselected();
    activeItem_ = nullptr;
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding leaves one gap fewer than items. Two items 30 high with
    // padding 5 give -5 + 35 + 35 = 65, so their centres land at 17.5 and -17.5. The placing
    // relies on the centred anchor that MenuItem sets.
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : getChildren()) {
        const float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // The same sum from left to right: widths 40 and 60 with padding 5 give 105, the left edge is
    // -52.5 and the centres are -32.5 and 22.5.
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : getChildren()) {
        const float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
