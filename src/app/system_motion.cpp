// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/system_motion.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#elif defined(SPUD_HAVE_GIO)
#include <gio/gio.h>
#endif

namespace spud {

#if defined(__EMSCRIPTEN__)

// The C preprocessor reads the body as tokens: `===` would come out as `== =`, so plain `==`.
EM_JS(int, spudPrefersReducedMotion, (), {
    if (typeof matchMedia != 'function') return 0;
    return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

bool systemAsksForLessMotion() {
    return spudPrefersReducedMotion() != 0;
}

#elif defined(SPUD_HAVE_GIO)

bool systemAsksForLessMotion() {
    constexpr const char* kSchema = "org.gnome.desktop.interface";
    constexpr const char* kKey = "enable-animations";
    // Looked up first: GSettings aborts the program on a schema or key it does not know.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema) return false;
    bool lessMotion = false;
    if (g_settings_schema_has_key(schema, kKey)) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        lessMotion = !g_settings_get_boolean(settings, kKey);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return lessMotion;
}

#else

bool systemAsksForLessMotion() {
    return false;
}

#endif

}  // namespace spud
