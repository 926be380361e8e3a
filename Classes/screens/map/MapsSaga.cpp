// The map screen's sagas: the shown saga's nodes, built, placed and brought in and out; paging by
// the arrows, by swipes and by the saga list; the next-map pointer and the event node.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/map/Maps.h"
#include "save/AdmobHelper.h"

namespace {

constexpr double kRebuildDelay = 1.5;  // a saga change: the nodes leave, then the new ones come
constexpr double kSettleDelay = 2.0;   // and after that no new change for this long
constexpr double kFadeIn = 0.2;
constexpr double kFadeOut = 0.1;
constexpr float kSwipeLength = 150;  // design units across

}  // namespace

// ---------------------------------------------------------------- the shown saga's nodes

int Maps::MapOfNode(int node) const { return MapRules::kMapsPerSaga * SagaIndex + node + 1; }

void Maps::GetSortMap() {
    SagaBuilt = true;
    for (int i = 0; i < kStoryNodes; ++i) {
        const DataMap* row = MapRules::FindMap(ListDataMap, MapOfNode(i));
        ListSagaMap[i] = row ? std::optional<DataMap>(*row) : std::nullopt;
    }
}

bool Maps::HasNode(int node) const {
    // The event node stands for the saga's boss map.
    const int row = node == kEventNode ? MapRules::kBossPosition : node;
    return row >= 0 && row < kStoryNodes && ListSagaMap[row].has_value();
}

const DataMap* Maps::GateMap() const { return MapRules::FindMap(ListDataMap, MapOfNode(0)); }

eng::Vec2 Maps::GetPostion(int node) const {
    const MapRules::Offset o = MapRules::NodePosition(SagaIndex, node);
    return Kit.Design().FromCentre(o.X, o.Y);
}

void Maps::ChangeSaga() {
    using namespace eng;
    eventRebuildPending_ = false;
    const MapRules::Saga& saga = MapRules::SagaAt(SagaIndex);
    const DesignLayout& d = Kit.Design();
    // The arrows are not held with the screen's buttons; the lock only keeps one coming in.
    for (MenuItemImage* arrow : {SagaBackButton.get(), SagaNextButton.get()}) {
        arrow->setVisible(true);
        Kit.Lock.Set(arrow, true);
    }
    SagaBackGlow->setVisible(true);
    SagaNextGlow->setVisible(true);
    SagaTitleLabel->setString(saga.Title);
    MapBackground->setImage(saga.Background);
    if (SagaIndex == 0) {
        SagaBackButton->setVisible(false);
        SagaBackButton->setEnabled(false);
        SagaBackGlow->setVisible(false);
    }
    if (SagaIndex == MapRules::kSagas - 1) {
        SagaNextButton->setVisible(false);
        SagaNextButton->setEnabled(false);
        SagaNextGlow->setVisible(false);
    }

    // The story nodes. A node the saga has no row for (a database that could not be read, a row
    // deleted by hand) stays off the screen.
    for (int i = 0; i < kStoryNodes; ++i) {
        MenuItemImage* b = MapButtons[i];
        b->stopAllActions();
        MapStars[i]->stopAllActions();
        MapNameLabels[i]->stopAllActions();
        const bool has = HasNode(i);
        b->setVisible(has);
        MapNameLabels[i]->setVisible(has && MapNameLabels[i]->isVisible());
        if (!has) {
            Kit.Lock.Set(b, false);
            MapStars[i]->setVisible(false);
            continue;
        }
        const DataMap& r = *ListSagaMap[i];
        const char* picture = r.MapUnlock != "No" ? "LockMap.png" : (i == MapRules::kBossPosition ? "BossMap.png" : "DoneMap.png");
        b->setNormalImage(picture);
        b->setDisabledImage(picture);
        b->setSelectedImage(picture);
        MapStars[i]->setImage("Map" + std::to_string(r.MapStar) + "Star.png");
        const Vec2 at = GetPostion(i);
        b->setPosition(at);
        MapStars[i]->setPosition(at + Vec2{0, -50 * d.UnitY()});
        MapNameLabels[i]->setPosition(at + Vec2{-5 * d.UnitX(), -33 * d.UnitY()});
        MapNameLabels[i]->setString(i == MapRules::kBossPosition ? "Boss" : std::to_string(i + 1));
    }

    // The event node.
    MenuItemImage* event = MapButtons[kEventNode];
    Label* caption = MapNameLabels[kEventNode];
    event->stopAllActions();
    caption->stopAllActions();
    MapMarker2->stopAllActions();
    const bool hasEvent = HasNode(kEventNode);
    event->setVisible(hasEvent);
    caption->setVisible(hasEvent && caption->isVisible());
    MapMarker2->setImage(saga.EventPicture);
    event->setNormalImage(saga.EventPicture);
    event->setDisabledImage(saga.EventPicture);
    event->setSelectedImage(saga.EventPicture);
    const Vec2 at = GetPostion(kEventNode);
    event->setPosition(at);
    MapMarker2->setPosition(at);
    caption->setPosition(at + Vec2{-5 * d.UnitX(), -20 * d.UnitY()});
    if (IsEventOpen) {
        MapMarker2->runAction(Pulse(0.55f, 0.7f, 0.65f, 1.2));
        // A node still to come in is enabled by its arrival; the open panel's hold keeps one
        // under it off.
        if (event->getOpacity() == 255) Kit.Lock.Set(event, hasEvent);
        caption->setBMFontFilePath("fonts/YellowFont.fnt");
        caption->setString("Events");
        SetScale(caption, 0.75f, 0.7f);
    } else {
        Kit.Lock.Set(event, false);
        caption->setBMFontFilePath("fonts/GrayFont.fnt");
        SetScale(caption, 0.7f, 0.65f);
        caption->setString(CalculatorTime(Timers.EventTime));
    }

    MapIndex = std::min(MapIndex, kEventNode);
    if (SagaIndex == MapRules::SagaIndex(LastMap) && HasNode(MapIndex)) {
        MapMarker->setPosition(MapButtons[MapIndex]->getPosition());
        MapMarker->setVisible(true);
    } else {
        MapMarker->setVisible(false);
    }
}

void Maps::ShowMap(bool show, float delay) {
    using namespace eng;
    if (show) {
        nodesArriving_ = true;
        for (int i = 0; i < kNodes; ++i) {
            MenuItemImage* b = MapButtons[i];
            Label* caption = MapNameLabels[i];
            b->stopAllActions();
            caption->stopAllActions();
            const bool has = HasNode(i);
            const double wait = delay + 0.15 * i;
            // The last node to arrive tells the screen the nodes are in.
            CallFunc* arrived = CallFunc::create([this, b, i, has] {
                if (has) Kit.Lock.Set(b, true);
                if (i != kNodes - 1) return;
                nodesArriving_ = false;
                if (eventRebuildPending_ && !IsSagaMoving) ChangeSaga();
            });
            // A node takes presses once it is in: a press stops its fade where it has got to.
            Kit.Lock.ComeIn(b, b->runAction(Sequence::create(DelayTime::create(wait), FadeIn::create(kFadeIn), arrived)));
            if (!has) continue;
            if (i < MapRules::kSemiBossPosition + 1) {
                MapStars[i]->stopAllActions();
                MapStars[i]->setVisible(true);
                MapStars[i]->runAction(Sequence::create(DelayTime::create(wait), FadeIn::create(kFadeIn)));
            }
            caption->setVisible(true);
            caption->runAction(Sequence::create(DelayTime::create(wait), FadeIn::create(kFadeIn)));
        }
        CallFunc* nodesIn = CallFunc::create([this] {
            if (MapMarker->isVisible())
                MapMarker->runAction(RepeatForever::create(Sequence::create(
                    FadeIn::create(0.2), DelayTime::create(0.3), FadeOut::create(0.1))));
            CheckSelectMapNext();
            Kit.Lock.Set(SagaTitleButton, true);
            SetArrows(true);
            if (IsEventOpen && HasNode(kEventNode)) MapMarker2->setVisible(true);
        });
        // The wait rides on the title, so the title takes no press until it is over (a press
        // stops what its button runs).
        nodesInWait_ = Kit.Lock.ComeIn(SagaTitleButton,
                                       SagaTitleButton->runAction(Sequence::create(DelayTime::create(1.75), nodesIn)));
        return;
    }
    // Nodes that leave before they were all in never arrive: nothing of their saga (the pointer
    // over its next map) is shown once the next one is built.
    if (nodesInWait_) SagaTitleButton->stopAction(nodesInWait_);
    nodesInWait_ = nullptr;
    nodesArriving_ = false;
    Kit.Lock.Set(SagaTitleButton, false);
    MapMarker->stopAllActions();
    MapMarker->setVisible(false);
    MapMarker->setOpacity(0);
    for (Sprite* s : {MapMarker2.get(), MapSelectFrame.get()}) {
        s->stopAllActions();
        s->setVisible(false);
    }
    for (int i = 0; i < kNodes; ++i) {
        MenuItemImage* b = MapButtons[i];
        b->stopAllActions();
        MapNameLabels[i]->stopAllActions();
        const double wait = delay + 1.2 - 0.1 * i;  // the last node leaves first
        b->runAction(Sequence::create(DelayTime::create(wait), FadeOut::create(kFadeOut),
                                      CallFunc::create([this, b] { Kit.Lock.Set(b, false); })));
        if (i < MapRules::kSemiBossPosition + 1) {
            Sprite* star = MapStars[i];
            star->stopAllActions();
            star->runAction(Sequence::create(DelayTime::create(wait), FadeOut::create(kFadeOut),
                                             CallFunc::create([star] { star->setVisible(false); })));
        }
        Label* caption = MapNameLabels[i];
        caption->runAction(Sequence::create(DelayTime::create(wait), FadeOut::create(kFadeOut),
                                            CallFunc::create([caption] { caption->setVisible(false); })));
    }
}

// The pointer bobs over the last open map of the saga the screen was entered with.
void Maps::CheckSelectMapNext() {
    using namespace eng;
    int next = -1;
    for (int i = 0; i < kStoryNodes; ++i) {
        if (HasNode(i) && ListSagaMap[i]->MapUnlock == "Yes" && ListSagaMap[i]->SagaName == SagaCode) {
            next = i;
            break;
        }
    }
    if (next <= 0 || !HasNode(next - 1)) return;
    const DesignLayout& d = Kit.Design();
    const Vec2 at = GetPostion(next - 1);
    const Vec2 low = at + Vec2{0, 60 * d.UnitY()};
    const Vec2 high = at + Vec2{0, 75 * d.UnitY()};
    MapSelectFrame->stopAllActions();
    MapSelectFrame->setPosition(low);
    MapSelectFrame->setVisible(true);
    MapSelectFrame->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.1, 255), MoveTo::create(0.3, low),
                                                                     FadeTo::create(0.1, 0), MoveTo::create(0.15, high))));
}

// ---------------------------------------------------------------- the screen's buttons

void Maps::SetMapButtons(bool enabled) {
    for (int i = 0; i < kNodes; ++i) Kit.Lock.Set(MapButtons[i], enabled && HasNode(i));
}

void Maps::SetScreenButtons(bool enabled) {
    Kit.Lock.Set(CloseButton, enabled);
    Kit.Lock.Set(Kit.Bar.EnergyButton, enabled);
    Kit.Lock.Set(SagaTitleButton, enabled);
    SetMapButtons(enabled);
}

void Maps::SetArrows(bool enabled) {
    for (eng::MenuItemImage* arrow : {SagaBackButton.get(), SagaNextButton.get()})
        if (arrow->isVisible()) Kit.Lock.Set(arrow, enabled);
}

void Maps::ShowHighlight(int sagaIndex) {
    for (int i = 0; i < static_cast<int>(SagaHighlights.size()); ++i) SagaHighlights[i]->setVisible(i == sagaIndex);
}

// ---------------------------------------------------------------- paging

void Maps::TapLeftClick() { PageSaga(-1, SagaBackButton); }

void Maps::TapRightClick() { PageSaga(+1, SagaNextButton); }

void Maps::PageSaga(int step, eng::MenuItemImage* arrow) {
    const int next = SagaIndex + step;
    // A change waits for the last one to settle, and a swipe for the arrow it presses to come in.
    if (next < 0 || next >= MapRules::kSagas || IsSagaMoving || Kit.Lock.IsComingIn(arrow)) return;
    EffectBtClick(arrow, false);
    AdmobHelper::TapTic();
    Kit.PlayEffect(ScreenKit::kClickSound);
    ShowMap(false, 0);
    ShowDetailMap(false);
    Kit.Lock.Set(SagaTitleButton, false);
    arrow->setEnabled(false);
    IsSagaMoving = true;
    SagaIndex = next;
    ChangeSagaLater([this] { IsSagaMoving = false; });
}

void Maps::ChangeSagaLater(std::function<void()> settled) {
    using namespace eng;
    Action* change = runAction(Sequence::create(DelayTime::create(kRebuildDelay), CallFunc::create([this] {
                                                    GetSortMap();
                                                    ChangeSaga();
                                                    ShowMap(true, 0);
                                                }),
                                                DelayTime::create(kSettleDelay), CallFunc::create(std::move(settled))));
    // From now until the new saga's nodes are in, none takes a press (the old ones are leaving).
    for (MenuItemImage* b : MapButtons) Kit.Lock.ComeInAfter(b, change);
}

bool Maps::onTouchBegan(eng::Touch* touch) {
    TouchBegin = touch->location;
    Kit.Popup.CloseIfOutside(touch->location);
    return true;
}

void Maps::onTouchMoved(eng::Touch*) {}

void Maps::onTouchEnded(eng::Touch* touch) {
    TouchEnd = touch->location;
    if (IsSagaMoving) {
        if (SagaListBack->isVisible()) CloseSagaList();
        return;
    }
    const float threshold = kSwipeLength * Kit.Design().UnitX();
    const eng::Vec2 move = TouchEnd - TouchBegin;
    if (std::hypot(move.x, move.y) <= threshold) return;
    if (TouchEnd.x < TouchBegin.x - threshold) TapRightClick();       // the finger moved left
    else if (TouchEnd.x > TouchBegin.x + threshold) TapLeftClick();  // the finger moved right
}

// ---------------------------------------------------------------- the saga list

void Maps::ChangeSagaClick() {
    if (IsSagaMoving) return;
    EffectBtClick(SagaTitleButton, false);
    Kit.PlayEffect(ScreenKit::kClickSound);
    ScreenShade->setVisible(true);
    SagaListBack->setVisible(true);
    Kit.Lock.Set(Kit.Bar.EnergyButton, false);
    Kit.Lock.Set(SagaTitleButton, false);
    SetMapButtons(false);
    SagaList->setVisible(true);
    SagaList->scrollToItem(SagaIndex, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f);
    SetArrows(false);
    IsSagaMoving = true;
    ShowHighlight(SagaIndex);
}

void Maps::CloseSagaList() {
    ScreenShade->setVisible(false);
    SagaListBack->setVisible(false);
    SagaList->setVisible(false);
    IsSagaMoving = false;
    SetArrows(true);
    SetScreenButtons(true);
    if (eventRebuildPending_) ChangeSaga();
}

void Maps::SagaListButtonTouch(int sagaIndex, eng::Button* button) {
    using namespace eng;
    SagaIndex = sagaIndex;
    button->stopAllActions();
    ShowHighlight(sagaIndex);
    Kit.Lock.Set(SagaTitleButton, false);
    SetArrows(false);
    ScreenShade->setVisible(false);
    SagaListBack->setVisible(false);
    SagaList->setVisible(false);
    // The chosen picture bounces, then the nodes leave; the saga is rebuilt as for the arrows.
    button->runAction(Sequence::create(ScaleTo(0.05, 0.2475f), ScaleTo(0.12, 0.3465f), ScaleTo(0.05, 0.33f),
                                       CallFunc::create([this] { ShowMap(false, 0); })));
    ChangeSagaLater([this] {
        IsSagaMoving = false;
        Kit.Lock.Set(SagaTitleButton, true);
        Kit.Lock.Set(Kit.Bar.EnergyButton, true);
    });
}
