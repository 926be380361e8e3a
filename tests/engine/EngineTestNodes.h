/*
 * Test doubles that turn engine callbacks into text a test can compare as one ordered list. Nodes
 * and scenes append to a log owned by the test and shared by pointer, so their lines interleave in
 * call order. The canvas keeps its own list instead, along with the geometry of its latest calls.
 * Nothing here clears a list, so a test checking one step empties it first.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Canvas.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace enginetest {

// What happened, in order, as "<name>:<event>" lines.
using Log = std::vector<std::string>;

// A node that writes its life cycle and updates into a log.
class LoggingNode : public eng::Node {
public:
    static LoggingNode* create(Log* log, const std::string& name) {
        auto* n = eng::makeAutoreleased<LoggingNode>();
        // The log is borrowed: it must be non-null and outlive the node, since the callbacks use
        // it unchecked.
        n->log_ = log;
        n->setName(name);
        return n;
    }
    void onEnter() override {
        // The base runs first here and last in onExit, so whatever it logs falls between this
        // node's "enter" and "exit" lines.
        Node::onEnter();
        log_->push_back(getName() + ":enter");
    }
    void onExit() override {
        log_->push_back(getName() + ":exit");
        Node::onExit();
    }
    void update(float dt) override {
        // Logged before the hook, so lines the hook adds follow this one.
        log_->push_back(getName() + ":update");
        if (onUpdate) onUpdate(dt);
    }
    std::function<void(float)> onUpdate;

private:
    Log* log_ = nullptr;
};

// A scene whose entry and exit go into a log.
class LoggingScene : public eng::Scene {
public:
    static LoggingScene* create(Log* log, const std::string& name) {
        auto* s = eng::makeAutoreleased<LoggingScene>();
        s->log_ = log;
        s->setName(name);
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(getName() + ":enter");
    }
    void onExit() override {
        // The name is read at each event, so a renamed scene logs its new name.
        log_->push_back(getName() + ":exit");
        Scene::onExit();
    }

private:
    Log* log_ = nullptr;
};

// A canvas that notes what was drawn.
class RecordingCanvas : public eng::Canvas {
public:
    std::vector<std::string> drawn;
    std::vector<eng::Rect> clips;
    // Optional; runs after an image or rect is recorded, so it can already see that entry. Other
    // draws don't call it.
    std::function<void()> onDraw;
    void drawImage(const std::string& image, const eng::Rect&, const eng::Rect& source, const eng::Affine&, int opacity,
                   eng::Color3B) override {
        drawn.push_back("image " + image);
        lastSource = source;
        if (onDraw) onDraw();
    }
    void drawRect(const eng::Rect& local, const eng::Affine&, eng::Color3B, int) override {
        drawn.push_back("rect");
        lastRect = local;
        if (onDraw) onDraw();
    }
    void drawImageSector(const std::string& image, const eng::Rect&, eng::Vec2 centre, float from, float to,
                         const eng::Affine&, int, eng::Color3B) override {
        sectorCentre = centre;
        drawn.push_back("sector " + image);
        sectorTo = to;
        sectorFrom = from;
    }
    void drawText(const eng::BitmapFont&, const std::string& text, const eng::Affine&, int, eng::Color3B) override {
        drawn.push_back("text " + text);
    }
    void drawSkeletonPlaceholder(const std::string& name, const std::string&, eng::Vec2, const eng::Affine&,
                                 int) override {
        drawn.push_back("skeleton " + name);
    }
    // popClip leaves `clips` alone: push, pop, push gives two rectangles there, and "clip",
    // "unclip", "clip" in `drawn`.
    void pushClip(const eng::Rect& r) override { clips.push_back(r); drawn.push_back("clip"); }
    void popClip() override { drawn.push_back("unclip"); }

    eng::Rect lastSource, lastRect;
    float sectorFrom = 0, sectorTo = 0;
    eng::Vec2 sectorCentre;
};

}  // namespace enginetest
