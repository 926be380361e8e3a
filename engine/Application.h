#pragma once

namespace eng {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

// The program's application object: asked for its context attributes, told when launching has
// finished, when the program goes to the background and when it comes back.
class Application {
public:
    virtual ~Application() = default;
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setContextAttrs(const GLContextAttrs& a) { attrs_ = a; }
    static const GLContextAttrs& contextAttrs() { return attrs_; }

private:
    static inline GLContextAttrs attrs_{};
};

}  // namespace eng
