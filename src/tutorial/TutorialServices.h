#pragma once
// The long-lived services the tutorials read, handed to the tutorial manager at
// construction: the settings' free texts (arrow offsets and speeds, lesson points) and
// the text table the hints show.
namespace lv {

class GameSettings;
class Titles;

struct TutorialServices {
    const GameSettings& settings;
    const Titles& titles;
};

} // namespace lv
