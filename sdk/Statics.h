/*
 * Holds the analytics strings as compile-time constants, so that code using them shares one
 * spelling and a mistyped name fails to compile.
 */
#pragma once

namespace Vyx {

/// Analytics event names, and four parameter keys (shoot_number, shoot_total, create_numner,
/// create_total). Each value equals its name.
class Statics {
public:
    // These are plain C strings: compare them by content, for instance through std::string_view,
    // because == between two const char* compares addresses.
    static constexpr const char* s_load = "s_load";
    static constexpr const char* s_guide = "s_guide";
    static constexpr const char* game_start = "game_start";
    static constexpr const char* c_emission = "c_emission";
    static constexpr const char* shoot_number = "shoot_number";
    static constexpr const char* shoot_total = "shoot_total";
    // Name and value share this spelling, so changing the text changes the key for code that uses
    // the constant and breaks the rule that each value equals its name.
    static constexpr const char* create_numner = "create_numner";
    static constexpr const char* create_total = "create_total";
    static constexpr const char* create_cube = "create_cube";
    static constexpr const char* s_scene_unlock = "s_scene_unlock";
    static constexpr const char* s_scene = "s_scene";
    static constexpr const char* c_scene = "c_scene";
    static constexpr const char* c_setting = "c_setting";
    static constexpr const char* s_index = "s_index";
    static constexpr const char* c_index = "c_index";
    static constexpr const char* rate_show = "rate_show";
    static constexpr const char* rate_rate = "rate_rate";
    static constexpr const char* rate_close = "rate_close";
    static constexpr const char* rate_feedback = "rate_feedback";
    static constexpr const char* rate_evaluation = "rate_evaluation";
};

}  // namespace Vyx
