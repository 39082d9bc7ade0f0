/*
 * Gives names to the texts by which sounds are looked up. Each text must match an id in the
 * SoundContext file table letter for letter, capitals included, since the lookup is an exact map
 * search and an unknown id plays nothing and reports nothing.
 */
#pragma once

// Sound ids; other code writes the same values as plain texts.
struct SoundID {
  static constexpr const char* THEME1 = "theme1";  // no file: plays nothing
  static constexpr const char* THEME2 = "THEME2";  // no file: plays nothing
  static constexpr const char* THEME3 = "THEME3";
  static constexpr const char* RACINGTHEME1 = "RACINGTHEME1";
  static constexpr const char* RACINGTHEME2 = "RACINGTHEME2";
  static constexpr const char* BUTTON_TAP = "BUTTON_TAP";
  static constexpr const char* SUCCESS = "SUCCESS";
  static constexpr const char* COINS = "COINS";
  static constexpr const char* SUCCESS_ROCK = "SUCCESS_ROCK";
  static constexpr const char* GARAGE = "GARAGE";
  static constexpr const char* FINISH_SHORT = "FINISH_SHORT";
  static constexpr const char* FINISH = "FINISH";
  static constexpr const char* CLAP_POS = "CLAP_POS";
  static constexpr const char* CLAP_NEG = "CLAP_NEG";
  static constexpr const char* EXPLOSION = "EXPLOSION";
  static constexpr const char* GOOD = "GOOD";
  static constexpr const char* RPM_START = "RPM_START";
  static constexpr const char* RPM_END = "RPM_END";
  static constexpr const char* CLOCK_BEEP = "CLOCK_BEEP";
  // A prefix, not an id: with 3 added it becomes "STAR3", while "STAR" alone finds no sound.
  static constexpr const char* STAR = "STAR";  // + 1 … 9
};
