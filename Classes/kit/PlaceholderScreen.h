#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
}  // namespace eng

// A screen that is not built yet: a label naming it, a back button and the back key, both to the
// home screen. Each such screen is a thin subclass of this, under the class name the game uses
// for it, so that its own work can later replace it.
class PlaceholderScreen : public eng::Layer {
public:
    using SceneFactory = std::function<eng::Scene*()>;

    // A new scene holding one T (a subclass of this).
    template <class T>
    static eng::Scene* SceneOf() {
        eng::Scene* scene = eng::Scene::create();
        if (T* layer = eng::makeAutoreleased<T>()) scene->addChild(layer);
        return scene;
    }

    // `className`: the screen's class (its layer's name); `title`: the label's words.
    PlaceholderScreen(std::string className, std::string title, SceneFactory home);
    ~PlaceholderScreen() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Back to the home screen.
    void BackClick();

    const std::string& Title() const { return title_; }

    eng::RefPtr<eng::Label> ComingSoonLabel;
    eng::RefPtr<eng::Menu> BackMenu;
    eng::RefPtr<eng::MenuItemImage> BackButton;

private:
    std::string className_;
    std::string title_;
    SceneFactory home_;
};
