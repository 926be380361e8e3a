// The hero tutorial of the first visits: change hero by sweeping, level up, place stat points and
// save, then a look at the item slots and the skills. While it runs the screen's buttons take only
// what the step asks for (their rule reads TutorialStep); the step is stored at 3, 5, 7 and 0.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/hero/SelectMenu.h"
#include "save/StoredKeys.h"

namespace {

// Each shown step: its text, where the hand starts (a design point of the frame) and how wide the
// text bar opens.
struct TutorialLook {
    // Matched against TutorialStep. Steps 0, 4 and 7 have no row: SetTutorial turns 7 into 8
    // before it searches and returns early on the other two.
    int step;
    const char* text;
    eng::Vec2 hand;
    float barWidth;
};
// Every step that SetTutorial lets through needs a row here, because the row it finds is used
// straight away for the hand, the text and the bar width.
constexpr TutorialLook kLooks[] = {
    {1, "Sweep left or right to change hero.", {667, 364}, 0.75f},
    {2, "Sweep right to previous hero.", {667, 364}, 0.75f},
    {3, "Tap here to upgrade level and show stat.", {687, 274}, 0.8f},
    {5, "Tap here to show and upgrade stat.", {687, 114}, 0.75f},
    {6, "Tap button to add stat.", {917, 424}, 0.75f},
    {8, "You can change hero items in here.", {687, 114}, 0.75f},
};

}  // namespace

// Starts the look of the current step: it places the bar, the text and the hand, then lets the bar
// open and hands over to TutorialStepIn when it has finished. A call at step 0, 4 or 8 changes
// nothing, so a tour that is already running is not started again.
void SelectMenu::SetTutorial() {
    using namespace eng;
    if (!TutorialPanel) return;
    // 7 is the stored form of the last step and 8 the running one, so this change also keeps a
    // second call from getting past the test below.
    if (TutorialStep == 7) TutorialStep = 8;
    else if (TutorialStep != 1 && TutorialStep != 2 && TutorialStep != 3 && TutorialStep != 5 && TutorialStep != 6)
        return;
    const TutorialLook* look = nullptr;
    for (const TutorialLook& l : kLooks)
        if (l.step == TutorialStep) look = &l;
    TutorialPanel->setVisible(true);
    TutorialText->setVisible(true);
    TutorialOverlay->setVisible(true);
    TutorialPanel->setPosition(design_.Point(667, 734));
    TutorialText->setPosition(design_.Point(667, 734));
    Kit.Lock.Settle();  // the step's buttons only
    // The hand must be in place before TutorialStepIn runs, because the sweep takes its start from
    // the hand's position at that moment.
    HandPointer->setPosition(design_.Point(look->hand));
    TutorialText->setString(look->text);
    // Drops what an earlier step still had waiting on the panel, such as the two-second change of
    // text in step 6.
    TutorialPanel->stopAllActions();
    // The fade and the scaling run together, so the step begins after the longer of the two, 0.3
    // s.
    TutorialPanel->runAction(
        Sequence::create(Spawn::create(FadeIn::create(0.2), ScaleTo(0.3, look->barWidth, 1.1f)),
                         CallFunc::create([this] { TutorialStepIn(); })));
}

// The hand is shown and grows in; then what it does next.
void SelectMenu::HandComesIn(std::function<void()> then) {
    using namespace eng;
    // Pulses and sweeps repeat forever, so they end only when the hand's actions are stopped.
    // Without this the old motion would run on beneath the new one.
    HandPointer->stopAllActions();
    HandPointer->setVisible(true);
    // The callback may be empty, as in step 6, where the hand grows in and then stays still.
    HandPointer->runAction(Sequence::create(Spawn::create(FadeIn::create(0.2), ScaleTo(0.2, 1.4f, 1.4f)),
                                            CallFunc::create([then] { if (then) then(); })));
}

// Swings between 1.5 and the 1.4 at which HandComesIn leaves the hand, one beat each 0.4 s, until
// the hand's actions are stopped.
void SelectMenu::HandPulses() {
    using namespace eng;
    HandPointer->runAction(RepeatForever::create(Sequence::create(ScaleTo(0.3, 1.5f, 1.5f), ScaleTo(0.1, 1.4f, 1.4f))));
}

// What the step does once its text bar has popped in.
void SelectMenu::TutorialStepIn() {
    using namespace eng;
    TutorialText->setOpacity(255);
    // Repeats a stroke from where SetTutorial put the hand to the given design point. Step 1 goes
    // from x 667 to 467, a sweep to the left; step 2 goes from 667 to 867, a sweep to the right.
    auto sweep = [this](Vec2 to) {
        const Vec2 from = HandPointer->getPosition();
        HandComesIn([this, from, to] {
            // The hand fades out before the 0.01 s move back, so the return is not seen. The start
            // was read from the node and is already converted, so only the target goes through
            // design_.Point.
            HandPointer->runAction(RepeatForever::create(Sequence::create(
                eng::MoveTo::create(0.4, design_.Point(to)), FadeOut::create(0.1), DelayTime::create(0.1),
                eng::MoveTo::create(0.01, from), FadeIn::create(0.1))));
        });
    };
    switch (TutorialStep) {
        case 1: sweep({467, 364}); break;
        case 2: sweep({867, 364}); break;
        case 3:
            // TutorialRaises is asked only while the level button is hidden; a button already on
            // show is left as it is.
            if (!LevelButton->isVisible() && TutorialRaises()) ShowUpdateBt(true);
            HandComesIn([this] { HandPulses(); });
            LevelButtonBg->setLocalZOrder(1001);
            LevelCaption->setLocalZOrder(1001);
            // Step 4 means that the hand has pointed and the press is awaited. It must be set
            // before the lock settles, since the buttons' rule reads TutorialStep.
            TutorialStep = 4;
            Kit.Lock.Settle();
            break;
        case 5:
            HandComesIn([this] { HandPulses(); });
            LiftStatPanel();
            break;
        case 6:
            HandComesIn();
            LiftStatPanel();
            TutorialPanel->runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] {
                                                          // Two seconds have passed since this was queued, so
                                                          // the text and the hand change only if the player is
                                                          // still on step 6.
                                                          if (TutorialStep != 6) return;
                                                          TutorialText->setString("And select SAVE to end add stat.");
                                                          // The step number stays 6 while the request changes
                                                          // to saving, so the save button's rule is applied
                                                          // again by hand.
                                                          ApplyRule(SaveButton);
                                                          HandPointer->runAction(
                                                              eng::MoveTo::create(0.3, design_.Point(627, 84)));
                                                      })));
            break;
        case 8: TutorialTour(); break;
        default: break;
    }
}

// The last step shows the item slots, then the skills, then says what levels bring, and ends.
void SelectMenu::TutorialTour() {
    using namespace eng;
    // The slots, the menu and the captions are lifted for the first part of the tour. The captions
    // go to 160 to stay above the 150 of the panel and the menu.
    SlotPanelBg->setLocalZOrder(150);
    MainMenu->setLocalZOrder(150);
    for (Label* caption : SlotCaptions()) caption->setLocalZOrder(160);
    // The walk takes 0.3 s to the first slot, 0.4 s for each of the five others and a last rest of
    // 0.3 s, 2.6 s in all. With the 0.2 s in which the hand grows in, it ends before the skills
    // part at 3 s.
    std::vector<Action*> tour{eng::MoveTo::create(0.3, design_.Point(167, 504))};
    for (Vec2 slot : {Vec2{287, 504}, Vec2{407, 504}, Vec2{167, 394}, Vec2{287, 394}, Vec2{407, 394}}) {
        tour.push_back(DelayTime::create(0.3));
        tour.push_back(eng::MoveTo::create(0.1, design_.Point(slot)));
    }
    tour.push_back(DelayTime::create(0.3));
    // The reference keeps the walk alive until the hand has grown in and the callback runs a copy
    // of it.
    RefPtr<Action> walk = Sequence::create(tour);
    HandComesIn([this, walk] { HandPointer->runAction(walk->clone()); });
    // The panel's own sequence is the clock of the tour: skills at 3 s, everything hidden at 5.5
    // s, the closing text at 6 s and the end at 9.5 s. Stopping the panel's actions would leave
    // the tour unfinished, with the step still at 8.
    TutorialPanel->runAction(Sequence::create(
        DelayTime::create(3), CallFunc::create([this] {
            MainMenu->setLocalZOrder(20);
            SlotPanelBg->setLocalZOrder(11);
            HandPointer->stopAllActions();
            TutorialText->setString("And upgrade hero skill in here.");
            HandPointer->runAction(Sequence::create(eng::MoveTo::create(0.3, design_.Point(1147, 524)),
                                                    CallFunc::create([this] { HandPulses(); })));
        }),
        DelayTime::create(2.5), CallFunc::create([this] {
            // Ends the endless pulse along with the hand's part in the tour.
            HandPointer->stopAllActions();
            HandPointer->setVisible(false);
            TutorialPanel->setVisible(false);
            TutorialText->setVisible(false);
        }),
        DelayTime::create(0.5), CallFunc::create([this] {
            TutorialPanel->setVisible(true);
            TutorialText->setVisible(true);
            TutorialText->setString("Upgrade hero to Lv5-10-15 to get NEW SKILL.");
            TutorialText->setBMFontFilePath("fonts/PinkFont.fnt");
            DesignScale(TutorialPanel, 1, 1.1f);
        }),
        DelayTime::create(3.5), CallFunc::create([this] {
            TutorialPanel->setVisible(false);
            TutorialOverlay->setVisible(false);
            TutorialText->setVisible(false);
            // Cleared in memory before the lock settles, because the rule would otherwise still
            // see step 8. The store gets the same 0.
            TutorialStep = 0;
            eng::Engine::get().store().setInteger(kUserTutHero, 0);
            Kit.Lock.Settle();  // every button is the player's again
        })));
}
