// Menus of pressable items. An item shows its normal, selected or disabled image and runs
// its callback when a touch that began on it ends on it. The menu claims and swallows a
// touch that begins on an enabled, visible item, and ignores every touch while it or an
// ancestor is hidden. Items are laid out around the menu's position.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

namespace engine {

class MenuItem : public Node {
public:
    MenuItem();
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { callback_ = callback; }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item drawn by up to three image nodes; its size is the normal image's size.
class MenuItemSprite : public MenuItem {
public:
    MenuItemSprite() = default;
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const Callback& callback = nullptr);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    Node* normal_ = nullptr;         // children of this item
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

class Menu : public Layer {
public:
    Menu() = default;
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <typename... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray({first, rest...});
    }
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child) override { Layer::addChild(child); }
    void addChild(Node* child, int z) override { Layer::addChild(child, z); }
    void addChild(Node* child, int z, int tag) override { Layer::addChild(child, z, tag); }
    using Layer::addChild;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    void onExit() override;

protected:
    MenuItem* itemForTouch(Touch* touch) const;
    void listenForTouches();

    bool enabled_ = true;
    MenuItem* activeItem_ = nullptr;  // the item under the claimed touch
    RefPtr<TouchListener> listener_;  // registered at init, removed by clean-up
};

}  // namespace engine
