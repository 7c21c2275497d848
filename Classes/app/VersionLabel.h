// The "ver.x.y.z" label of the loading and title screens, at the bottom right.
#pragma once

namespace engine {
class Label;
}

class VersionLabel {
public:
    VersionLabel() = delete;
    // A black system-font label with the app's version, placed for the visible area.
    static engine::Label* create();
};
