#pragma once
// What a window's widgets report to their owner, by widget id.
#include <cstdint>

namespace lv {

class mGUIWidgetEventListener {
public:
    virtual ~mGUIWidgetEventListener() = default;
    virtual void onClick(int32_t id) { (void)id; }
    // value 0..1
    virtual void onValueChanged(int32_t id, float value) {
        (void)id;
        (void)value;
    }
    virtual void onEnter(int32_t id) { (void)id; }
    virtual void onLeave(int32_t id) { (void)id; }
};

} // namespace lv
