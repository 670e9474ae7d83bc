#pragma once
// LevelTemplateBuilder: turns one authored scene into its level template, the node tree a level
// bundle carries for the level loader: a LevelController root with the intro and the three answer
// phases, each view a 1920 x 1080 screen (background, props, characters, then one node per
// animated element in play order), and the end-scene panels from the hand-written pieces. Every
// text is a translation key on a TranslatedText; no story text is written into the template.
//
// Who calls it: the compiler's main, once per scene; the result goes into the scene's bundle
// next to the play-screen template.
//
// Layout (canvas units, origin at the view's centre, y up):
//   - slots left / middle / right stand at x -580 / 0 / 580; characters (560 x 756) stand on the
//     bottom edge, a character on the right slot is mirrored (x scale -1) so that it faces the
//     middle; props (420 x 340, aspect kept) stand in front of the background, behind them;
//   - narration boxes hang from the top edge, or rest on the bottom edge when the view has speech
//     clouds, which sit above their speaker's head with the tail towards the speaker (left
//     slot: tail on the left; a speaker in the middle has the cloud on the side where nobody
//     else of the view talks, the right one unless only someone on the right does); a pop-up
//     stands in the middle; the answers stack in the middle under the fixed question;
//   - every text box is as high as its longest translation needs at its width (TextFitter); a
//     speech cloud grows wider before it grows too high. A text that fits no allowed box is a
//     problem and the scene is not compiled: the box would cover the picture or leave the screen;
//   - the answers stack and the end panel move off a child's face (BoxPlacer): to the nearest
//     free spot, the stack narrower when no spot is free at its full width; where the view
//     leaves no room they stay, and the content check names the face.
// Two narrations of one view stack in play order, top to bottom; an end-scene panel moves away from
// the stack as far as the screen allows. Every speech
// cloud of one speaker in a view has the size of the largest and the same place: the later speech
// covers the earlier.
#include <string>
#include <utility>
#include <vector>

#include "BoxPlacer.h"
#include "FaceBoxes.h"
#include "SceneSource.h"
#include "TemplatePieces.h"
#include "TextFitter.h"
#include "engine/content/ContentJson.h"

namespace kq_content {

class LevelTemplateBuilder {
public:
    // With `faces`, the answers and the end panel keep off the children's faces where the view
    // leaves room (without, they stand where the layout puts them).
    LevelTemplateBuilder(const TemplatePieces& pieces, TextFitter& fitter,
                         const FaceBoxes* faces = nullptr);

    // The level template of `scene`; every problem found is appended as "file: message".
    engine::ContentJson Build(const SceneSource& scene, std::vector<std::string>& problems);

private:
    struct ViewContext;

    engine::ContentJson Phase(const SceneSource& scene, const SourcePhase& phase);
    engine::ContentJson View(const SceneSource& scene, const SourcePhase& phase,
                             const SourceView& view);
    void Element(ViewContext& context, const SourceElement& element);
    void Narration(ViewContext& context, const SourceElement& element);
    void Speech(ViewContext& context, const SourceElement& element);
    void PopUp(ViewContext& context, const SourceElement& element);
    void Enter(ViewContext& context, const SourceElement& element);
    void Answers(ViewContext& context);
    // The answer buttons' height at `width` (the tallest answer's); that text and language in
    // `tallestText` / `tallestLanguage` when given.
    float AnswerHeight(const SourceView& view, float width, const SourceText** tallestText,
                       std::string* tallestLanguage);
    // A placer over the view between `bottom` and `top`, avoiding the children's faces and the
    // timer.
    BoxPlacer PlacerFor(const ViewContext& context, float bottom, float top) const;
    void Panel(ViewContext& context, const SourceElement& element);
    // The view's countdown (a Stoper started when the view shows) or clock face.
    void Timer(ViewContext& context, const SourceView& view);
    // The "Why?" control of an end panel at `panelPath`: opens the debrief.
    void AddWhyControl(engine::ContentJson& panel, const std::string& panelPath);

    // The faces of the children standing in the view once it has played (parents are the
    // player and left out), in canvas units.
    std::vector<BoxPlacer::Area> ChildFaces(const SourceView& view) const;
    // Height of the narration box that holds every translation of `text`.
    float NarrationHeight(const SourceText& text);
    // Width and height of a speech cloud that holds every translation of `text`.
    std::pair<float, float> CloudSize(const SourceText& text);
    // The height of the text's tallest language; that language in `tallest` when given.
    float TallestHeight(const SourceText& text, float width, int fontSize, bool bold,
                        std::string* tallest = nullptr);
    void Problem(const std::string& message);
    // "file:line: key: the <language> text <message>": the line the language's text is on.
    void TextProblem(const SourceText& text, const std::string& language,
                     const std::string& message);

    const TemplatePieces& m_pieces;
    TextFitter& m_fitter;
    const FaceBoxes* m_faces = nullptr;
    const SceneSource* m_scene = nullptr;
    std::vector<std::string>* m_problems = nullptr;
};

}  // namespace kq_content
