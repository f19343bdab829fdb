#pragma once

namespace engine {
class GameObject;
}

namespace Brevane {

/// The services layer's part of the main scene, built under the hub's object before it joins
/// the scene: the managers of ads, consent, sound, haptics, attribution, rate popup and social
/// SDK, each on a child named after its class, with the desktop implementations of their SDKs;
/// the simulated ad network with its video overlay (canvas sort order 100); and the consent
/// dialog (sort order 90), hidden at load.
class ServicesLayout {
public:
    static constexpr int CONSENT_SORT_ORDER = 90;
    static constexpr int AD_OVERLAY_SORT_ORDER = 100;

    static void Build(engine::GameObject& hub);
};

} // namespace Brevane
