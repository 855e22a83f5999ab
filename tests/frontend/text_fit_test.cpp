// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text in every language stays inside the art it is written on, at every window shape the
// game allows, and the font has every letter: each string is laid out by the game's own text
// renderer and measured against the box its card or banner leaves for it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/language_setup.h"
#include "frontend/sdl/text_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/text.h"
#include "platform/services/catalogue_translator.h"
#include "platform/services/language.h"
#include "support/gate_fields.h"
#include "support/harness.h"
#include "support/software_renderer.h"

namespace spud {
namespace {

using testing::gameDataDir;
using testing::gateFields;
using testing::Harness;

// The room a text has, in its own object's units: its width and height at most (the art's
// inner area around the text's anchor, short of the buttons and the card's ring).
struct Box {
    const char* object;
    float width;
    float height;
};

struct SceneBoxes {
    int scene;
    std::vector<Box> boxes;
};

const SceneBoxes kBoxes[] = {
    // The banner's text area is 5.1 x 0.9; the notice card 6.4 x 1.2 within its ring; the exit
    // card's right part from the door (x -0.8) to its ring (2.8) about the text at 1.06, above
    // the buttons (0.05) and below the ring (1.55) about 0.85; the policy title between the
    // close button and the ring; the policy text in the panel's inner 8.4 x 4.6, below the title.
    {0,
     {{"title", 5.1f, 0.9f},
      {"noticeText", 6.0f, 1.0f},
      {"popText", 3.48f, 1.4f},
      {"policyTitle", 7.2f, 0.7f},
      {"policyText", 8.2f, 3.9f},
      // The grown-ups' corner: the title between the panel's ring and the close button; a row's
      // label from the panel's left (-4.6) to its first tile (-1.28); a tile's word inside it;
      // a lock note from its place to the ring; a switch's words between its box and its
      // padlock; the wide buttons and the language page's tiles inside their art.
      {"cornerTitle", 8.2f, 0.6f},
      {"cornerMusicLabel", 3.2f, 0.6f},
      {"cornerEffectsLabel", 3.2f, 0.6f},
      {"cornerVoicesLabel", 3.2f, 0.6f},
      {"cornerLanguageLabel", 3.2f, 0.6f},
      {"cornerStageLabel", 3.2f, 0.6f},
      {"cornerMusic0", 0.5f, 0.5f},
      {"cornerStage9", 0.5f, 0.5f},
      {"cornerMusicLock", 1.6f, 0.5f},
      {"cornerLangLock", 2.5f, 0.5f},
      {"cornerCalmText", 3.2f, 0.46f},
      {"cornerOneTapText", 3.2f, 0.46f},
      {"cornerPolicy", 3.4f, 0.46f},
      {"cornerRate", 3.4f, 0.46f},
      {"cornerLangTitle", 8.2f, 0.6f},
      {"cornerLang0", 2.7f, 0.5f}}},
    {10, {{"bannerText", 5.1f, 0.9f}}},
};
// The gate's prompt: its wrap width, clear of the close button (from x 3.55), and two lines' room
// between the panel's top (2.6) and the typed-so-far line below it (1.45) about the prompt at 1.85.
const Box kGatePrompt{"gatePrompt", 6.9f, 1.1f};
// The corner's language button and a tile of its language page, which name each language in
// itself.
const Box kLanguageButton{"cornerLanguage", 3.2f, 0.46f};
const Box kLanguageTile{"cornerLang1", 2.7f, 0.5f};

// Window sizes of every shape the picture takes, from the narrowest (4:3) to the widest
// (2.2:1), small and large.
const std::pair<int, int> kWindows[] = {{320, 180},  {640, 480},   {1024, 768},  {1280, 720},
                                        {1280, 800}, {2048, 1536}, {2560, 1164}, {3840, 2160}};

std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

class TextsFit : public testing::SoftwareRenderer {
  protected:
    void SetUp() override {
        SoftwareRenderer::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ =
            TTF_OpenFont((gameDataDir() / "assets" / "fonts" / "Quicksand-Bold.ttf").c_str(), 40);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
        SoftwareRenderer::TearDown();
    }

    // Letters of `text` the font lacks, as U+XXXX.
    std::string missingGlyphs(const std::string& text) {
        std::ostringstream missing;
        for (char32_t cp : codePoints(text))
            if (cp != '\n' && !TTF_GlyphIsProvided32(font_, cp))
                missing << " U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
        return missing.str();
    }

    // The text as the game lays it out on `object` (its height, wrap and alignment) measured in
    // the object's units at the window's size; a complaint when it leaves `box`.
    std::string misfit(sdl::TextRenderer& renderer, Engine& engine, const GameObject& object,
                       const std::string& text, const Box& box) {
        const Text* t = object.get<Text>();
        const float scale = glm::length(Vec3(object.worldMatrix()[1])) *
                            engine.camera()->pixelsPerUnit(engine.viewport());
        SDL_Texture* texture = renderer.get(text, t->height() * scale, t->wrapWidth() * scale,
                                            t->align(), SDL_Color{0, 0, 0, 255});
        if (!texture) return "not drawn";
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const float width = w / scale, height = h / scale;
        // A wrapped text's texture is as wide as its wrap, rounded to a pixel.
        const float pixel = 1.0f / scale;
        if (width <= box.width + pixel && height <= box.height + pixel) return {};
        std::ostringstream why;
        why << width << " x " << height << " in a box of " << box.width << " x " << box.height;
        return why.str();
    }

    TTF_Font* font_ = nullptr;
};

TEST_F(TextsFit, EveryTextOfEveryLanguageFitsItsBoxAtEveryWindowShapeAndHasEveryLetter) {
    const nlohmann::json gate = gateFields();
    std::vector<std::string> faults;
    for (const Language& language : languages()) {
        const std::string code(language.code);
        Harness h{gameDataDir()};
        Options options;
        options.language = code;
        setUpLanguage(h.engine(), options, gameDataDir());
        ASSERT_EQ(h.engine().translator().language(), code);
        const Translator& tr = h.engine().translator();
        // The gate's prompts as it writes them: the hold prompt, and the code prompt with the
        // language's three longest number words, the widest code it can ask for.
        std::vector<std::string> prompts{tr.translate(gate["askHold"].get<std::string>())};
        std::vector<std::string> words;
        for (const auto& word : gate["words"])
            words.push_back(tr.translate(word.get<std::string>()));
        std::sort(words.begin(), words.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        std::string widest;
        for (int i = 0; i < gate["codeLength"].get<int>(); ++i)
            widest += (i == 0 ? "" : ", ") + words[static_cast<std::size_t>(i)];
        std::string prompt = tr.translate(gate["askCode"].get<std::string>());
        prompts.push_back(prompt.replace(prompt.find("{code}"), 6, widest));
        for (const SceneBoxes& scene : kBoxes) {
            ASSERT_TRUE(h.load(scene.scene));
            h.runFrames(1);
            for (const auto& window : kWindows) {
                const int width = window.first;
                const int height = window.second;
                h.engine().setViewport(Viewport{width, height});
                sdl::TextRenderer renderer(renderer_.get(), gameDataDir() / "assets" / "fonts");
                auto check = [&](const Box& box, const std::string& text) {
                    const GameObject* object = h.scene().find(box.object);
                    ASSERT_NE(object, nullptr) << box.object;
                    const std::string where = code + " " + std::to_string(width) + "x" +
                                              std::to_string(height) + " " + box.object + ": ";
                    if (const std::string why = misfit(renderer, h.engine(), *object, text, box);
                        !why.empty())
                        faults.push_back(where + why + " (\"" + text.substr(0, 40) + "\")");
                    if (const std::string missing = missingGlyphs(text); !missing.empty())
                        faults.push_back(where + "the font lacks" + missing);
                };
                for (const Box& box : scene.boxes)
                    check(box, h.scene().find(box.object)->get<Text>()->text());
                if (scene.scene == 0) {
                    for (const std::string& prompt : prompts) check(kGatePrompt, prompt);
                    // Every language's own name, as the corner's button and page show it.
                    for (const Language& named : languages()) {
                        check(kLanguageButton, std::string(named.ownName));
                        check(kLanguageTile, std::string(named.ownName));
                    }
                }
            }
        }
    }
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:\n" << all;
}

}  // namespace
}  // namespace spud
