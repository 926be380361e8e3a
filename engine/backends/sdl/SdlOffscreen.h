#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/base/Geometry.h"

namespace eng {

class Director;
class Files;
class Resources;
class SdlCanvas;

// A software renderer on a surface of the frame's size: draws the running scene with no display
// at all (no video driver is initialised), for screenshots, tests and the render benchmark.
class SdlOffscreen {
public:
    SdlOffscreen(Files& files, Resources& resources);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // Draws the director's running scene into the surface (remade when the frame size changed).
    // False when the surface or renderer could not be made.
    bool render(Director& director);
    // Writes the last rendered frame as a PNG. False (with the reason) when it cannot.
    bool savePng(const std::string& file, std::string* error = nullptr) const;

    SDL_Surface* surface() const { return surface_; }
    SdlCanvas* canvas() const { return canvas_.get(); }
    // Pixel at frame coordinates (origin bottom-left, y up) of the last rendered frame.
    Color3B pixel(int x, int y) const;

private:
    bool ensure(Size size);

    Files& files_;
    Resources& resources_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

// Renders the running scene of the current engine through the software renderer and writes it as
// a PNG of the frame size. Works headless. False (with the reason) when it cannot.
bool writeScreenshot(const std::string& file, std::string* error = nullptr);

}  // namespace eng
