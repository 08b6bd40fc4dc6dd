#pragma once
// The page's side of the browser backend, written in JavaScript (page.js) and linked into
// the program as an emscripten library. Colours travel as 0xRRGGBBAA, positions and sizes
// in pixels of the 1080×1920 design canvas.
#include <cstdint>

extern "C" {

// --- the page
void wc_page_init();
// How the next frame is wanted: 0 none (wait for input), 1 the next display refresh,
// 2 a timer after `ms` milliseconds. A new request replaces the pending one.
void wc_page_schedule(int mode, double ms);
// Another scene is on screen (the banner of the last one goes).
void wc_page_scene_changed();
// The page's canvas now shows w×h design pixels from (x, y) (the layout's canvas and the room
// beside it: Engine::view); the match's banner begins `bannerShare` of the way across.
void wc_page_canvas(float w, float h, float x, float y, float bannerShare);

// --- drawing one frame, back to front
void wc_draw_begin(std::uint32_t background);
void wc_draw_sprite(const char* sprite, const char* object, float x, float y, float w, float h, float degrees,
                    std::uint32_t color);
void wc_draw_rect(const char* object, float x, float y, float w, float h, float radius, std::uint32_t color);
// `wrap` 0: no wrapping; lines break at "\n" and at `wrap` pixels.
// `illustration`: part of a picture of the game, drawn at the picture's scale.
void wc_draw_text(const char* text, const char* object, float x, float y, float wrap, float size, float degrees,
                  int bold, std::uint32_t color, int illustration);
void wc_draw_end();
// Where a button of the frame takes touches (nothing is drawn; tests read it).
void wc_note_button(const char* object, float x, float y, float w, float h);

// --- services
int wc_store_get(const char* key, int* value);  // 1 when the key holds a whole number that fits
void wc_store_set(const char* key, int value);
// Store 0 the saved match, 1 the statistics.
int wc_save_size(int which, int maxBytes);                  // its length, -1 if absent or unfit
int wc_save_read(int which, char* out, int size);           // 1 when it still has that length and was copied
int wc_save_write(int which, const char* bytes, int size);  // 1 when stored
void wc_save_clear(int which);
void wc_ads_banner();
// A full-screen advert was asked for; `show` 0 when the frequency cap refuses it.
void wc_ads_interstitial(int show);
void wc_ads_consent(const char* kind, int granted, double millis);
void wc_system_open(const char* url);
void wc_system_quit();
void wc_system_wake_lock(int keepAwake);
// 1: keep a history entry of the page's own on top, so that the browser's Back comes to the
// game (wc_back) instead of leaving the page; 0: drop it.
void wc_system_catch_back(int on);
double wc_system_utc_millis();
void wc_system_announce(const char* text);  // into the live region a screen reader follows
// navigator.languages joined by commas into `out` (at most `size` bytes); its length.
int wc_page_languages(char* out, int size);
// The game speaks `tag` now: the page's lang, and its own texts, one a line (BrowserServices.cpp).
void wc_page_language(const char* tag, const char* words);
// A language's pack (its texts, fetched apart): its size once here, else -1 (and
// wc_language_arrived follows when it comes); then a copy of its `size` bytes (1 when copied).
int wc_page_pack_size(const char* tag);
int wc_page_pack_copy(const char* tag, char* out, int size);
double wc_random_seed();
int wc_system_reduced_motion();  // 1 when the system asks for less motion
// Effect `index` named `name`: `count` mono samples at `rate` Hz, copied by the page.
void wc_sound_define(int index, const char* name, const std::int16_t* samples, int count, int rate);
void wc_sound_play(int index);  // silent until the first touch has started the page's audio
void wc_vibrate(int millis);
double wc_page_speed();
// The match server's WebSocket. `wc_link_next` gives the byte length of the oldest arrival
// (and its kind: 1 opened, 2 a message, 3 closed), -1 when none waits; `wc_link_take` copies
// it out and drops it.
void wc_link_open(const char* url);
void wc_link_send(const char* text);
void wc_link_close();
int wc_link_next(int* kind);
void wc_link_take(char* out, int size);
// With an empty `code` the server's WebSocket address (the page's own host); otherwise the
// address that opens the page in room `code`. Its length, written into `out`.
int wc_link_address(const char* code, char* out, int size);
// The room the page's address names (#room=CODE), or 0.
int wc_page_room(char* out, int size);
// Whether the page was started for online play (#online, which it then drops); 1 or 0.
int wc_page_online();
// Starts the page again with its online program, at the online screen.
void wc_page_open_online();

// --- the program's side, called by the page (BrowserLoop.cpp)
void wc_tick();
// `pointer` is the page's pointerId, or -1 for the mouse.
void wc_pointer_down(float x, float y, int pointer);
void wc_pointer_up(int pointer);
void wc_pointers_lost();
void wc_pointer_move(float x, float y);
void wc_pointer_leave();
void wc_invalidate();
void wc_window_shape(float width, float height);  // the window's size in page pixels
void wc_restart();
void wc_back();              // the browser's Back (or Esc) while the game catches it
void wc_key(int key);        // a key the game reads, as the engine numbers them (platform/Keys.h)
void wc_type(int c);         // a key typed: a letter or digit, 8 Backspace, 10 Enter
void wc_language_arrived();  // a language's pack the program waited for is here
void wc_page_hide();         // the page goes out of sight or away: the last sure moment to save
}
