#include "platform/core/FrameSystems.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"

namespace vx {

// Which system fills which hook of the frame. The hooks run in FrameHook's order; two systems in
// one hook run in the order of their rows (the tweens before the widgets' cross-fades).
const std::vector<SystemSlot>& FrameSystems() {
    using H = FrameHook;
    static const std::vector<SystemSlot> table = {
        SlotOf<InputSystem>({H::Input}),
        // Web answers and service outcomes are in before the frame's handlers run.
        SlotOf<Services>({H::Input, H::EndFrame}),
        SlotOf<PhysicsWorld>({H::FixedStep}),
        SlotOf<TweenSystem>({H::Tweens}),
        SlotOf<AnimationSystem>({H::Animate}),
        SlotOf<AudioSystem>({H::Playback}),
        SlotOf<UISystem>({H::Presses, H::Tweens}),
        // Services the game reaches through the engine; no part in the frame.
        SlotOf<RenderSettings>({}),
        SlotOf<ServiceLog>({}),
    };
    return table;
}

}  // namespace vx
