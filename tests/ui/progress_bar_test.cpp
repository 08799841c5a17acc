// The coin rush bar: fades from the average alpha, keeps relative alpha
// across modes, and writes its fill, label and countdown.
#include "ui/progress_bar.h"

#include <cmath>

#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Drives a progress bar made of one image and one text through fades, mode switches and value
// writes. MakeBar wires it while hidden, and SettledBar also runs it past the opening fade, so
// most tests start from a still, opaque bar. Fades move with frames of kDt seconds, so a duration
// of 0.3 takes three of them. Two alphas are compared throughout: the one drawn in the colour, and
// the element's relative one, which is scaled by the factor of the current mode.
constexpr double kDt = 0.1;

class ProgressBarTest : public testing::SceneFixture {
 protected:
  // One image and one text element, both fully opaque in both modes unless a
  // test says otherwise; built hidden, wired, then shown.
  ProgressBar& MakeBar(bool show = true) {
    GameObject& o = scene->CreateObject("bar");
    // Hidden before the component is added, so the bar does not come alive until its images, texts
    // and animation are wired.
    o.SetActive(false);
    auto& b = o.AddComponent<ProgressBar>();
    b.progress = o.CreateChild("progress").AddComponent<Image>();
    b.progressForced = o.CreateChild("progressForced").AddComponent<Image>();
    b.label = o.CreateChild("label").AddComponent<Text>();
    b.timer = o.CreateChild("timer").AddComponent<Text>();
    auto& anim = o.AddComponent<Animation>();
    anim.AddClip("idle", 100.0f);
    b.anim = anim;
    b.images.push_back(ImageAlpha{o.CreateChild("glow").AddComponent<Image>()});
    b.texts.push_back(TextAlpha{o.CreateChild("caption").AddComponent<Text>()});
    if (show) o.SetActive(true);
    return b;
  }
  // Shown, first frame run, the opening fade over.
  ProgressBar& SettledBar() {
    ProgressBar& b = MakeBar();
    Run(0.5, kDt);
    return b;
  }
  // Reads the drawn alpha from the colour, with the mode's factor already applied; the element's
  // Alpha() gives the relative value.
  static float ImageA(ProgressBar& b) { return b.images[0].image->color.a; }
  static float TextA(ProgressBar& b) { return b.texts[0].text->color.a; }
};

TEST_F(ProgressBarTest, FirstFrameResetsElementsToNormalModeAndPlaysTheAnimation) {
  ProgressBar& b = MakeBar(false);
  // Set before the object is shown, because the first frame is what puts the element back into
  // normal mode and applies this flag.
  b.images[0].forced = true;
  b.images[0].enabledOnNotForsed = false;
  b.gameObject().SetActive(true);
  Frame(kDt);
  EXPECT_FALSE(b.images[0].forced);
  EXPECT_FALSE(b.images[0].image->enabled());
  EXPECT_TRUE(b.texts[0].text->enabled());
  EXPECT_TRUE(b.anim->isPlaying());
}

TEST_F(ProgressBarTest, FadeStartsFromTheAverageAlphaAndReachesTheTarget) {
  ProgressBar& b = SettledBar();
  // Unequal alphas of 1 and 0 average to 0.5, and both elements jump there as soon as the fade
  // starts. One step of three then covers a third of the remaining 0.5, giving about 0.667.
  b.images[0].SetAlpha(1.0f);
  b.texts[0].SetAlpha(0.0f);
  b.showDuration = 0.3f;
  b.SetVisible(true);
  EXPECT_FLOAT_EQ(ImageA(b), 0.5f);
  EXPECT_FLOAT_EQ(TextA(b), 0.5f);
  Frame(kDt);
  EXPECT_NEAR(ImageA(b), 0.5f + 0.5f / 3, 1e-5);
  EXPECT_FLOAT_EQ(TextA(b), ImageA(b));
  Frame(kDt);
  EXPECT_LT(ImageA(b), 1.0f);
  Frame(kDt);
  EXPECT_FLOAT_EQ(ImageA(b), 1.0f);
  EXPECT_FLOAT_EQ(TextA(b), 1.0f);
}

TEST_F(ProgressBarTest, ANewVisibleStopsTheRunningFade) {
  ProgressBar& b = SettledBar();
  b.hideDuration = 0.3f;
  b.SetVisible(false);
  Frame(kDt);
  b.SetVisible(true);  // from about 2/3 back up
  EXPECT_TRUE(b.Visible());
  Run(0.3, kDt);
  EXPECT_FLOAT_EQ(ImageA(b), 1.0f);
  // Runs well past the moment the hiding fade would have ended, so a fade still alive underneath
  // would pull the alpha down here.
  Run(0.3, kDt);
  EXPECT_FLOAT_EQ(ImageA(b), 1.0f);  // the hiding fade is gone for good
}

TEST_F(ProgressBarTest, ZeroDurationSetsTheTargetAtOnce) {
  ProgressBar& b = SettledBar();
  b.hideDuration = 0.0f;
  b.SetVisible(false);
  EXPECT_FLOAT_EQ(ImageA(b), 0.0f);
  EXPECT_FLOAT_EQ(TextA(b), 0.0f);
}

TEST_F(ProgressBarTest, HiddenBarOnlyRemembersVisibleAndFadesWhenShown) {
  ProgressBar& b = SettledBar();
  // A hidden object runs no fade, so the drawn alpha stays at 1 until the bar is shown again and
  // catches up with the remembered state.
  b.gameObject().SetActive(false);
  b.SetVisible(false);
  EXPECT_FALSE(b.Visible());
  EXPECT_FLOAT_EQ(ImageA(b), 1.0f);
  b.gameObject().SetActive(true);
  Run(0.3, kDt);
  EXPECT_FLOAT_EQ(ImageA(b), 0.0f);
  EXPECT_FLOAT_EQ(TextA(b), 0.0f);
}

TEST_F(ProgressBarTest, BarWithoutElementsFadesNothing) {
  GameObject& o = scene->CreateObject("empty");
  auto& b = o.AddComponent<ProgressBar>();
  Frame(kDt);
  // With no elements there is no alpha to average, yet both states must still be recorded.
  b.SetVisible(false);
  b.SetForce(true);
  Run(0.5, kDt);
  EXPECT_FALSE(b.Visible());
  EXPECT_TRUE(b.Force());
}

TEST_F(ProgressBarTest, ForceKeepsEachElementsRelativeAlpha) {
  ProgressBar& b = SettledBar();
  // The first factor applies in normal mode, the second while forced. At a relative 0.5 the image
  // draws 0.5 x 1.0 = 0.5 and the text 0.5 x 0.5 = 0.25; forced, they draw 0.5 x 0.6 = 0.3 and 0.5
  // x 1.0 = 0.5.
  b.images[0].alphaVector = {1.0f, 0.6f};
  b.texts[0].alphaVector = {0.5f, 1.0f};
  b.images[0].SetAlpha(0.5f);
  b.texts[0].SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(ImageA(b), 0.5f);
  EXPECT_FLOAT_EQ(TextA(b), 0.25f);

  b.SetForce(true);
  EXPECT_TRUE(b.images[0].forced);
  EXPECT_TRUE(b.texts[0].forced);
  EXPECT_FLOAT_EQ(ImageA(b), 0.3f);
  EXPECT_FLOAT_EQ(TextA(b), 0.5f);
  // Dividing the drawn 0.3 by the forced factor 0.6 gives back 0.5, so switching modes loses
  // nothing.
  EXPECT_FLOAT_EQ(b.images[0].Alpha(), 0.5f);
  EXPECT_FALSE(b.anim->isPlaying());

  b.SetForce(false);
  EXPECT_FLOAT_EQ(ImageA(b), 0.5f);
  EXPECT_FLOAT_EQ(TextA(b), 0.25f);
  EXPECT_TRUE(b.anim->isPlaying());
}

TEST_F(ProgressBarTest, ForceShowsEachElementByItsModeFlags) {
  ProgressBar& b = SettledBar();
  b.images[0].enabledOnForsed = false;
  b.texts[0].enabledOnNotForsed = false;
  b.SetForce(true);
  EXPECT_FALSE(b.images[0].image->enabled());
  EXPECT_TRUE(b.texts[0].text->enabled());
  b.SetForce(false);
  EXPECT_TRUE(b.images[0].image->enabled());
  EXPECT_FALSE(b.texts[0].text->enabled());
}

TEST_F(ProgressBarTest, AnElementInvisibleInItsModeDoesNotSpoilTheFade) {
  ProgressBar& b = SettledBar();
  b.images[0].alphaVector = {1.0f, 0.0f};  // not drawn at all while forced
  b.SetForce(true);
  EXPECT_FLOAT_EQ(ImageA(b), 0.0f);
  // A factor of 0 leaves nothing to divide by, so the relative alpha reads 0. A NaN here would
  // spread through the average to the other elements.
  EXPECT_FLOAT_EQ(b.images[0].Alpha(), 0.0f);
  b.hideDuration = 0.3f;
  b.SetVisible(false);
  EXPECT_FLOAT_EQ(TextA(b), 0.5f);  // the average of 0 and 1
  Run(0.3, kDt);
  EXPECT_FALSE(std::isnan(ImageA(b)));
  EXPECT_FLOAT_EQ(TextA(b), 0.0f);
}

TEST_F(ProgressBarTest, AlphaIsClampedBeforeScaling) {
  ImageAlpha e{};
  Image img;  // a plain value is enough for the element's own arithmetic
  e.image = &img;
  e.alphaVector = {0.8f, 1.0f};
  // 3.0 is cut to 1 before the factor of 0.8 applies, so 0.8 is drawn and the relative alpha reads
  // 0.8 / 0.8 = 1.
  e.SetAlpha(3.0f);
  EXPECT_FLOAT_EQ(img.color.a, 0.8f);
  EXPECT_FLOAT_EQ(e.Alpha(), 1.0f);
  e.SetAlpha(-1.0f);
  EXPECT_FLOAT_EQ(img.color.a, 0.0f);
  img.color.r = 0.25f;
  e.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(img.color.r, 0.25f);  // only the alpha changes
}

TEST_F(ProgressBarTest, TimerShowsMinutesAndTwoDigitSeconds) {
  ProgressBar& b = SettledBar();
  struct Case {
    int32_t seconds;
    const char* text;
  } cases[] = {{65, "1:05"}, {600, "10:00"}, {5, "0:05"},   {0, "0:00"},
               {59, "0:59"}, {60, "1:00"},   {3599, "59:59"}, {-5, "0:00"}};
  for (const Case& c : cases) {
    // Minutes are not padded and seconds are: 65 is 1 x 60 + 5 and reads 1:05. A negative time
    // reads as zero.
    b.SetTimer(c.seconds);
    EXPECT_EQ(b.timer->text, c.text) << c.seconds;
  }
}

TEST_F(ProgressBarTest, ProgressFillsBothImagesAndLabelWritesTheText) {
  ProgressBar& b = SettledBar();
  b.SetProgress(0.4f);
  EXPECT_FLOAT_EQ(b.Progress(), 0.4f);
  EXPECT_FLOAT_EQ(b.progressForced->fillAmount, 0.4f);
  // Anything above 1 is held at 1 on both images, so they agree whichever mode is shown.
  b.SetProgress(1.5f);
  EXPECT_FLOAT_EQ(b.progress->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(b.progressForced->fillAmount, 1.0f);
  b.SetLabel("2.4K");
  EXPECT_EQ(b.Label(), "2.4K");
  EXPECT_EQ(b.label->text, "2.4K");
}

}  // namespace
}  // namespace cove
