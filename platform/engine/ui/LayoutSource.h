// What a widget tells layout groups and size fitters about its size along each axis: minimum,
// preferred and flexible sizes, each negative when it has no say. Where several sources sit on one
// object, the highest priority with a say wins, and among equals the largest value. Implemented by
// texts, images, layout groups and layout elements; main thread only.
#pragma once

namespace tw::engine {

class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    // Called children first, horizontally before vertically, before the values are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace tw::engine
