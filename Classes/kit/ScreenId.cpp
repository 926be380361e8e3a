#include "kit/ScreenId.h"

#include "engine/Director.h"

void GoToScreen(ScreenId screen) {
    eng::Director::getInstance()->replaceScene([screen] { return BuildScreen(screen); });
}
