/*
 * Measures how long the software renderer takes to draw one still scene of many nodes. The
 * pictures are generated as PNG files in a temporary assets folder, which has to be filled before
 * the engine's sprites are created from it. The scene is then built once and handed to the
 * director, and an offscreen target draws it in the timed loop. No game frame runs between
 * drawings, so each iteration draws the same scene.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/backends/sdl/SdlOffscreen.h"

namespace {

using namespace eng;

// A round picture with soft transparent corners, like most of the game's art.
void writeIcon(const std::string& path, int size, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre as a fraction of the radius: 0 in the middle, 1 at the
            // edge, about 1.41 in a corner.
            const float d = std::hypot(x - size / 2.0f, y - size / 2.0f) / (size / 2.0f);
            // Opaque up to 0.85 of the radius, then fading to nothing at the rim. At size 64 the
            // pixel (62, 32) has d = 30 / 32 = 0.9375, so its alpha is 0.0625 / 0.15 * 255, cut to
            // 106.
            const Uint8 a = d >= 1 ? 0 : d > 0.85f ? static_cast<Uint8>((1 - d) / 0.15f * 255) : 255;
            // The pitch is in bytes and may include row padding, so it is divided by the 4 bytes
            // of a pixel instead of using the width.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

void writeOpaque(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A menu-like screen of n nodes at 1334 x 768: a full-screen background, then 60 % sprites
// (icons of 64 px at scales 0.8 to 1.2, some mirrored, one in ten a missing picture), 20 % labels
// and 20 % progress bars, spread over the frame.
void BM_RenderFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The process id keeps runs going on at the same time out of each other's folders.
    const std::string root = (std::filesystem::temp_directory_path() / ("tarvolin-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root + "/assets");
    std::filesystem::create_directories(root + "/data");
    writeOpaque(root + "/assets/Bg.png", 1334, 768, 40, 60, 90);
    writeIcon(root + "/assets/Icon1.png", 64, 220, 120, 40);
    writeIcon(root + "/assets/Icon2.png", 64, 60, 200, 120);
    writeIcon(root + "/assets/Icon3.png", 64, 90, 90, 230);
    writeOpaque(root + "/assets/Bar.png", 120, 16, 230, 40, 40);

    {
        // This scope ends the offscreen target and then the engine before their folder is removed
        // below.
        Engine::Config c;
        c.frameSize = {1334, 768};
        c.dataDir = root + "/data";
        c.assetsDir = root + "/assets";
        c.seed = 7;
        Engine engine(c);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Sprite* bg = Sprite::create("Bg.png");
        bg->setPosition(667, 384);
        layer->addChild(bg);
        const char* icons[] = {"Icon1.png", "Icon2.png", "Icon3.png"};
        // Starts at 1 because the background counts as the first of the n nodes.
        for (int i = 1; i < n; ++i) {
            // Fixed strides scatter the nodes the same way on every run, with x in 17 to 1316 and
            // y in 14 to 753; i = 10 lands at (87, 164).
            const float x = static_cast<float>((i * 137) % 1300 + 17);
            const float y = static_cast<float>((i * 89) % 740 + 14);
            Node* node = nullptr;
            switch (i % 5) {
                case 0: node = Label::create("Lv " + std::to_string(i)); break;
                case 1: {
                    auto* bar = ProgressBar::create(Sprite::create("Bar.png"));
                    bar->setType(ProgressBar::Type::Bar);
                    bar->setMidpoint({0, 0.5f});
                    bar->setBarChangeRate({1, 0});
                    bar->setPercentage(static_cast<float>(i % 100));
                    node = bar;
                    break;
                }
                default: {
                    // Only i % 5 of 2, 3 or 4 gets here, so the scales below are 1.0, 1.1 and 1.2.
                    // The missing pictures share seven names.
                    Sprite* s = Sprite::create(i % 10 == 2 ? "Missing" + std::to_string(i % 7) + ".png" : icons[i % 3]);
                    s->setScale(0.8f + 0.1f * static_cast<float>(i % 5));
                    if (i % 4 == 0) s->setScaleX(-s->getScaleX());
                    node = s;
                    break;
                }
            }
            node->setPosition(x, y);
            layer->addChild(node);
        }
        engine.director().runWithScene(scene);
        SdlOffscreen offscreen(engine.files(), engine.resources());
        offscreen.render(engine.director());  // loads every picture once
        for (auto _ : state) {
            offscreen.render(engine.director());
            benchmark::DoNotOptimize(offscreen.surface()->pixels);
        }
        if (const char* keep = std::getenv("TARVOLIN_BENCH_PICTURE")) offscreen.savePng(keep);
        state.counters["nodes"] = n;
    }
    // The error code overload keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Arg(500)->Unit(benchmark::kMillisecond);
