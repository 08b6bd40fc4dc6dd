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

// --- drawing one frame, back to front
void wc_draw_begin(std::uint32_t background);
void wc_draw_sprite(const char* sprite, const char* object, float x, float y, float w, float h, float degrees,
                    std::uint32_t color);
void wc_draw_rect(const char* object, float x, float y, float w, float h, float radius, std::uint32_t color);
// `wrap` 0: no wrapping; lines break at "\n" and at `wrap` pixels.
void wc_draw_text(const char* text, const char* object, float x, float y, float wrap, float size, float degrees,
                  int bold, std::uint32_t color);
void wc_draw_end();

// --- services
int wc_store_get(const char* key, int* value);  // 1 when the key holds a whole number that fits
void wc_store_set(const char* key, int value);
int wc_save_size(int maxBytes);              // the saved match's length, -1 if absent or unfit
int wc_save_read(char* out, int size);       // 1 when it still has that length and was copied
int wc_save_write(const char* bytes, int size);  // 1 when stored
void wc_save_clear();
void wc_ads_banner();
void wc_ads_interstitial();
void wc_ads_consent(const char* kind, int granted, double millis);
void wc_system_open(const char* url);
void wc_system_quit();
void wc_system_wake_lock(int keepAwake);
double wc_system_utc_millis();
double wc_random_seed();
double wc_page_speed();  // engine seconds per page second: 1, or ?speed=N for time-lapse tests

// --- the program's side, called by the page (BrowserLoop.cpp)
void wc_tick();
void wc_pointer_down(float x, float y);
void wc_pointer_move(float x, float y);
void wc_pointer_leave();
void wc_invalidate();
void wc_restart();
}
