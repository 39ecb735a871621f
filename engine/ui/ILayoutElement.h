#pragma once

namespace engine {

// A component that knows the size it would like (a text, an image, a layout group). Layout
// groups that control their children's size ask it.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
};

}  // namespace engine
