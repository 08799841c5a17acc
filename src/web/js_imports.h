// The functions the page's script gives the game (cove.js, "cove" imports).
// Strings cross as UTF-8 bytes with their length.
#pragma once

#include <cstddef>
#include <cstdint>

#define COVE_JS(name) __attribute__((import_module("cove"), import_name(#name)))

extern "C" {
// Ends the call in progress from the page: a throw, with its message.
[[noreturn]] COVE_JS(throw) void cove_js_throw(const char* message, size_t length);
COVE_JS(log) void cove_js_log(const char* line, size_t length);

// The page's storage. A read is kept by the script until taken: get and key
// give its length (-1: none), take copies it into the game's memory.
COVE_JS(storage_count) int32_t cove_js_storage_count();
COVE_JS(storage_key) int32_t cove_js_storage_key(int32_t index);
COVE_JS(storage_get) int32_t cove_js_storage_get(const char* key, size_t keyLength);
COVE_JS(storage_take) void cove_js_storage_take(char* into);
COVE_JS(storage_set) int32_t cove_js_storage_set(const char* key, size_t keyLength, const char* value, size_t valueLength);
COVE_JS(storage_remove) void cove_js_storage_remove(const char* key, size_t keyLength);

// A sprite the sheets lack, once: it is drawn as a plain box.
COVE_JS(missing_sprite) void cove_js_missing_sprite(const char* name, size_t nameLength);
// A line of text's width in pixels at px pixels a letter, in the page's font.
COVE_JS(text_width) float cove_js_text_width(const char* text, size_t textLength, int32_t px, int32_t bold);
// A rendered sound (mono 16-bit samples); music loops.
COVE_JS(sound) void cove_js_sound(const char* name, size_t nameLength, int32_t isMusic, const int16_t* samples,
                                  size_t count, int32_t rate);
COVE_JS(play) void cove_js_play(const char* name, size_t nameLength);
COVE_JS(music) void cove_js_music(const char* track, size_t trackLength);
COVE_JS(vibrate) void cove_js_vibrate(const char* pattern, size_t patternLength);
}
