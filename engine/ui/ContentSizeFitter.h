#pragma once
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

// Sizes its own rectangle to what its layout elements prefer (a scroll view's content grows
// with the cells its layout group stacks).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 2 };

    FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value) { horizontalFit = value; }
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value) { verticalFit = value; }

    // Applies the fit now.
    void SetLayout();

    static void Register(TypeRegistry& registry);

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
