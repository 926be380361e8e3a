/*
 * Records a frame's draw calls as bytes and finds the areas where it can differ from the frame
 * before. begin() writes the view, each draw method writes one record between open() and close(),
 * and finish() turns the collected differences into a few pixel areas or a whole redraw. close()
 * compares a record with the one at the same index in last_, so order matters as well as content.
 * finish() then makes the new record the one to compare with, so each begin() needs its finish().
 */
#include "engine/backends/sdl/FrameDiff.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/nodes/BitmapFont.h"

namespace eng {

namespace {

// Past this many calls that differ, the frame is drawn whole (joining their areas costs more).
constexpr size_t kMaxChangedCalls = 96;
// Pixels added around each area: a picture lands within half a pixel of its rectangle, a
// filtered one reads a pixel beyond it.
constexpr int kMargin = 2;

// Widened before multiplying, so that sums and differences of areas don't overflow an int.
long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

void FrameDiff::begin(Size frame, std::initializer_list<int> view) {
    now_.bytes.clear();
    now_.calls.clear();
    clips_.clear();
    changed_.clear();
    covered_ = 0;
    frame_ = frame;
    put(frame);
    for (int v : view) put(v);
    // What is written so far is the view's part; the records of calls start after it.
    now_.viewBytes = now_.bytes.size();
    // Lengths are compared first, so memcmp reads no further than both buffers go.
    viewChanged_ = !lastValid_ || last_.viewBytes != now_.viewBytes ||
                   std::memcmp(last_.bytes.data(), now_.bytes.data(), now_.viewBytes) != 0;
}

// The length goes first so that neighbouring strings can't run together: "ab" then "c" must not
// match "a" then "bc".
void FrameDiff::put(const std::string& s) {
    put(s.size());
    now_.bytes.insert(now_.bytes.end(), s.begin(), s.end());
}

// The clip is part of the record because the same call under another clip leaves other pixels. The
// depth is written too, so the bytes also tell no clip from an empty one.
size_t FrameDiff::open(Kind kind) {
    const size_t start = now_.bytes.size();
    put(kind);
    put(clips_.size());
    if (!clips_.empty()) put(clips_.back());
    return start;
}

template <typename Reach>
void FrameDiff::close(size_t start, Reach reach) {
    Call call{start, now_.bytes.size() - start, Rect()};
    const size_t index = now_.calls.size();
    // Calls are matched by position. When A B C becomes A X B C, X is compared with B, B with C,
    // and C has no partner, so one insertion marks the areas of the calls after it as well; that
    // costs drawing but misses no pixel.
    const Call* before = !viewChanged_ && index < last_.calls.size() ? &last_.calls[index] : nullptr;
    if (before && before->length == call.length &&
        std::memcmp(last_.bytes.data() + before->offset, now_.bytes.data() + start, call.length) == 0) {
        call.reach = before->reach;  // the same call as before: it leaves the same pixels
    } else {
        call.reach = reach();
        if (!clips_.empty()) call.reach = call.reach.intersection(clips_.back());
        // Both places count: the new one for what now appears, the old one for what must be drawn
        // over. A changed view redraws everything, so no areas are gathered for it.
        if (!viewChanged_) {
            changed(call.reach);
            if (before) changed(before->reach);
        }
    }
    // Every call counts here, changed or not, and overlaps count again: a full-frame background
    // under a picture of half the frame gives a cover of 1.5.
    const Rect onFrame = call.reach.intersection(Rect(0, 0, frame_.width, frame_.height));
    covered_ += static_cast<double>(onFrame.size.width) * static_cast<double>(onFrame.size.height);
    now_.calls.push_back(call);
}

void FrameDiff::changed(const Rect& frameRect) {
    if (frameRect.size.width > 0 && frameRect.size.height > 0) changed_.push_back(frameRect);
}

FrameDiff::Change FrameDiff::finish() {
    Change change;
    change.everything = viewChanged_;
    const double frameArea = static_cast<double>(frame_.width) * static_cast<double>(frame_.height);
    change.cover = frameArea > 0 ? covered_ / frameArea : 0;
    // Calls the last frame had beyond this one's count have vanished, and their pixels must be
    // redrawn. With 5 calls before and 3 now, these are indexes 3 and 4.
    if (!viewChanged_)
        for (size_t i = now_.calls.size(); i < last_.calls.size(); ++i) changed(last_.calls[i].reach);
    // Must follow the loop above, which still reads the old frame, and precede the early returns,
    // so that each finish() moves the comparison on. The old buffers land in now_, where begin()
    // clears them for reuse.
    std::swap(now_, last_);
    lastValid_ = true;
    if (change.everything || changed_.empty()) return change;
    if (changed_.size() > kMaxChangedCalls) {
        change.everything = true;
        return change;
    }

    // Whole pixels in SDL coordinates, within the frame.
    const int width = static_cast<int>(std::ceil(frame_.width)), height = static_cast<int>(std::ceil(frame_.height));
    const SDL_Rect whole{0, 0, width, height};
    std::vector<SDL_Rect>& areas = change.areas;
    for (const Rect& r : changed_) {
        const int x0 = static_cast<int>(std::floor(r.minX())) - kMargin;
        const int x1 = static_cast<int>(std::ceil(r.maxX())) + kMargin;
        // Frame space has y up and SDL has y down, so maxY gives the top. In a frame 100 high, y
        // 10 to 30 becomes 70 to 90, and 68 to 92 with the margin.
        const int top = static_cast<int>(std::floor(frame_.height - r.maxY())) - kMargin;
        const int bottom = static_cast<int>(std::ceil(frame_.height - r.minY())) + kMargin;
        const SDL_Rect padded{x0, top, x1 - x0, bottom - top};
        SDL_Rect inside;
        if (SDL_IntersectRect(&padded, &whole, &inside) == SDL_TRUE) areas.push_back(inside);
    }
    // Areas that overlap, or cost little more drawn as one, become one.
    for (bool joining = true; joining;) {
        // An enlarged area may now meet one already passed, so the search starts again after each
        // join. It ends because each join removes an area.
        joining = false;
        for (size_t i = 0; i < areas.size() && !joining; ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const SDL_Rect u = joined(areas[i], areas[j]);
                // Two 10 x 10 areas side by side join, as their union of 200 is no more than 100 +
                // 100; set apart by a gap, they stay two.
                if (SDL_HasIntersection(&areas[i], &areas[j]) || areaOf(u) <= areaOf(areas[i]) + areaOf(areas[j])) {
                    areas[i] = u;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joining = true;
                    break;
                }
            }
        }
    }
    // Too many: join the two that grow least, until few enough (joined areas may overlap others,
    // which only draws those pixels twice over, each time whole).
    while (areas.size() > kMaxAreas) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const long long growth = areaOf(joined(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
                if (growth < best) best = growth, bi = i, bj = j;
            }
        areas[bi] = joined(areas[bi], areas[bj]);
        // bj is greater than bi, so erasing it leaves the joined area in its place.
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    long long total = 0;
    for (const SDL_Rect& a : areas) total += areaOf(a);
    // Overlapping areas are summed twice, which matches the drawing they cost. Exactly half the
    // frame still counts as areas.
    if (static_cast<double>(total) > kMostOfTheFrame * static_cast<double>(areaOf(whole))) {
        change.everything = true;
        change.areas.clear();
    }
    return change;
}

void FrameDiff::drawImage(const std::string& image, const Rect& local, const Rect& source,
                          const Affine& transform, int opacity, Color3B tint) {
    const size_t start = open(Kind::Image);
    put(image);
    put(local);
    put(source);
    put(transform);
    put(opacity);
    put(tint);
    // This is a setting of the canvas and not an argument, so it has to be recorded, or switching
    // it would go unnoticed.
    put(seeThroughStandIns());
    close(start, [&] { return transform.applyRect(local); });
}

void FrameDiff::drawRect(const Rect& local, const Affine& transform, Color3B color, int opacity) {
    const size_t start = open(Kind::Rect);
    put(local);
    put(transform);
    put(color);
    put(opacity);
    close(start, [&] { return transform.applyRect(local); });
}

void FrameDiff::drawImageSector(const std::string& image, const Rect& local, Vec2 centre, float fromDegrees,
                                float toDegrees, const Affine& transform, int opacity, Color3B tint) {
    const size_t start = open(Kind::Sector);
    put(image);
    put(local);
    put(centre);
    put(fromDegrees);
    put(toDegrees);
    put(transform);
    put(opacity);
    put(tint);
    put(seeThroughStandIns());
    // The whole rectangle stands in for the slice, which lies within it.
    close(start, [&] { return transform.applyRect(local); });
}

void FrameDiff::drawText(const BitmapFont& font, const std::string& text, const Affine& transform, int opacity,
                         Color3B tint) {
    // A font's serial is its own for the whole run (a font read again gets a new one).
    const size_t start = open(Kind::Text);
    put(font.serial());
    put(text);
    put(transform);
    put(opacity);
    put(tint);
    // textReach() is given no transform, so its result is transformed here; figureReach() below
    // takes the transform itself.
    close(start, [&] { return transform.applyRect(canvas_.textReach(font, text)); });
}

void FrameDiff::drawSkeletonPlaceholder(const std::string& name, const std::string& animation, Vec2 origin,
                                        const Affine& transform, int opacity) {
    const size_t start = open(Kind::Skeleton);
    put(name);
    put(animation);
    put(origin);
    put(transform);
    put(opacity);
    close(start, [&] { return canvas_.figureReach(name, animation, origin, transform); });
}

void FrameDiff::pushClip(const Rect& frameRect) {
    // Each entry is already cut to the ones under it, so the top alone is enough, and popping
    // brings back the outer clip.
    clips_.push_back(clips_.empty() ? frameRect : clips_.back().intersection(frameRect));
}

void FrameDiff::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace eng
