/*
 * Plays the bad ending, in which a planet changes colour through stacked pictures while
 * short-lived debris bursts over it and a caption follows the text records. load() must come
 * first, since it fills the textures and records that draw() uses. After that step() runs the
 * event, and eventRoutine() maps numbers 48 to 57 to the methods that move the particles, pick the
 * fade target and count the fade down. draw() composes the result back to front. Each particle has
 * two outputs: an entry in the console sprite table and a picture drawn from the same struct.
 */
#include "event/scenes/SceneSpecialEventBadEnd.h"

#include "core/map/Work20000.h"
#include "core/map/Work24000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "core/files/FileAccess.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/EndingAddresses.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EndingShared.h"
#include "event/scenes/EventHeld.h"
#include "sound/game/SoundPort.h"
#include "world/effects/WorldPerspectiveAddresses.h"

using namespace specialevent;
namespace ei = endingimage;

namespace {

constexpr uint32_t kBeBadEndList = 0x42CD;
constexpr uint8_t kBeVideoIncrement = 0x80;  // the video port steps after its high byte
using namespace scenespecialeventbadendplaces;  // the places of this file, in core/map/
constexpr uint32_t kBeCountdownStart = 0x0080;
constexpr uint32_t kBeFirstParticle = 0xEC00;  // the particles' console records, 8 bytes apart
constexpr uint32_t kBeParticleStride = 8;

constexpr int kBeParticleXMask = 0x7F;
constexpr int kBeParticleXBase = 64;
constexpr int kBeParticleYMask = 0x7F;
constexpr int kBeParticleYBase = 48;
constexpr int kBeParticleBelowScreen = 224;
constexpr int kBeParticleDelayMask = 0x3F;
constexpr int kBeParticleTimer = 4;
constexpr int kBeParticleLastFrame = 9;

constexpr uint8_t kBeDebrisCelFlag = 0x80;
constexpr uint32_t kBeSpriteBytes = 4;
constexpr uint32_t kBeSpritesPerHighByte = 16;
constexpr uint32_t kBeSpriteTableEnd = 512;

constexpr uint8_t kBeFadeSoundCommand = 0x81;
constexpr uint8_t kBeFadeSoundSpeed = 0x40;
constexpr uint32_t kBeFadeOutRoutine = 0x3495;
constexpr uint32_t kBeCountdownRoutine = 0x6385;
// Written as a word, this puts 8 in the fade step byte and in the byte after it.
constexpr uint32_t kBeFadeSpeedWord = 0x0808;
constexpr int kBeSlowPeriodMask = 31;

constexpr int kBePlanetRed = 1;
constexpr int kBePlanetGray = 2;
constexpr int kBeOpaque = 255;
constexpr float kBePlanetX = 72.0f;
constexpr float kBePlanetTop = 156.0f;
constexpr float kBeCaptionY = 130.0f;
constexpr float kBeMaskCentreX = 192.0f;  // the mask target lies centred on the planet
constexpr int kBeTextAnimation = 27;

// One still frame: cel 0 held for two frames.
constexpr int kBeOneFrame[] = {1, 0, 1, 0, 2, 0, 0};

// The order must match kBePlanetRed and kBePlanetGray, and it is also the drawing order, so a
// later picture covers the earlier ones.
const char* const kBePlanetPictures[3] = {"Game/special/bad_end/earsc.png", "Game/special/bad_end/earsc_red.png",
                                        "Game/special/bad_end/earsc_gray.png"};

}  // namespace

SceneSpecialEventBadEnd::~SceneSpecialEventBadEnd() {
    eventdraw::releaseHeld(planets);
    eventdraw::releaseHeld(caption);
}

bool SceneSpecialEventBadEnd::load() {
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = SpecialEventImpl::load();
    for (int i = 0; i < kPlanets; ++i) ending::replaceTexture(planets[i], kBePlanetPictures[i]);
    // The plain planet stays opaque underneath, so a red or gray picture that fades in over it
    // leaves no gap.
    planetOpacity[0] = kBeOpaque;
    planetOpacity[1] = planetOpacity[2] = 0;
    planetIndex = kBePlanetRed;
    fadeCounter = 0;
    // The bad ending draws its characters with the usual 64-point shift.
    for (CharacterAnime* c : {&debris, &mask, &font}) c->mode = 8;
    debris.loadWithBase("Game/special/bad_end/earobj", 0);
    debris.setAnimations(kBeOneFrame, sizeof(kBeOneFrame) / sizeof(kBeOneFrame[0]));
    mask.loadWithBase("Game/special/bad_end/obj_msk_ear", 0);
    mask.setAnimations(kBeOneFrame, sizeof(kBeOneFrame) / sizeof(kBeOneFrame[0]));
    font.loadWithBase("Game/special/bad_end/font2", 0);
    font.setAnimations(nullptr, 0);
    debrisRecord = CelAnimationState{};
    debrisRecord.character = &debris;
    debrisRecord.visible = 1;
    maskRecord = CelAnimationState{};
    maskRecord.character = &mask;
    maskRecord.visible = 1;
    maskRecord.offsetX = 72;
    maskRecord.offsetY = 34;
    ending::attachRecords(textRecords, kTextRecords, &font);
    for (CelAnimationState& r : textRecords) selectCelAnimation(r, kBeTextAnimation);
    ending::replaceTexture(caption, getLocalizeFolder() + "png/bad_end.png");
    particlesVisible = 1;
    // The result reflects the engine data alone, which is why draw() checks the textures for null
    // itself.
    return dataLoaded;
}

// Routine 56 reuses the target set last: red after load(), gray after stopParticles(). An unknown
// number does nothing, and the argument is returned unchanged in each case.
int SceneSpecialEventBadEnd::eventRoutine(int number, int argument) {
    switch (number) {
    case 48: setUp(); break;
    case 49: initParticles(); break;
    case 50: initParticle(static_cast<uint32_t>(y)); break;
    case 51: stepParticles(); break;
    case 52: confirmToEnd(); break;
    case 53: stopParticles(); break;
    case 54: startPlanetFade(kBePlanetRed); break;
    case 55: startPlanetFade(kBePlanetGray); break;
    case 56: startPlanetFade(planetIndex); break;
    case 57: crossFadeStep(); break;
    default: break;
    }
    return argument;
}

// The list address, direct page and bank are put in place before runCommandList() starts. The
// countdown word is written after it, so the start value stands whatever the list did.
void SceneSpecialEventBadEnd::setUp() {
    textStart = textEnd = -1;
    wr8(worldview::kVideoIncrement, kBeVideoIncrement);
    wr16(objectAddress(kFirstListObject, kObjectPosition), kBeBadEndList);
    directPage() = static_cast<int32_t>(kFirstListObject);
    db = kListBank;
    runCommandList();
    initParticles();
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) {
            ch.type = 0;
            ch.spare = 0;
        }
    }
    wr16(kBeCountdownWord, kBeCountdownStart);
}

void SceneSpecialEventBadEnd::initParticles() {
    // initParticle() takes a console address and not an index: slot 1 goes in as 0xEC08 and slot
    // 23 as 0xECB8.
    for (uint32_t i = 0; i < kUsedParticles; ++i) initParticle(kBeFirstParticle + kBeParticleStride * i);
}

// Turns the console address back into a slot: 0xEC08 >> 3 is 0x1D81, and its low five bits give 1.
// The mask keeps the slot inside the array for whatever address comes in, which works because
// kParticles is a power of two. Each random() result is read from wordSlot() before the next call
// replaces it.
void SceneSpecialEventBadEnd::initParticle(uint32_t index) {
    Particle& p = particles[(index >> 3) & (kParticles - 1)];
    random();
    p.x = (wordSlot() & kBeParticleXMask) + kBeParticleXBase;
    // While the spawn word is 0 the particle starts at a random height from 48 to 175. Otherwise
    // it starts at 224 and one random number fewer is drawn, which shifts the sequence for later
    // callers.
    if (rd16(kBeParticleSpawnLow) == 0) {
        random();
        p.y = (wordSlot() & kBeParticleYMask) + kBeParticleYBase;
    } else {
        p.y = kBeParticleBelowScreen;
    }
    random();
    // The added 1 gives a wait of 1 to 64 calls, so the bursts do not start together.
    p.delay = (wordSlot() & kBeParticleDelayMask) + 1;
    p.frame = 0;
    p.timer = kBeParticleTimer;
}

// Writes one 4-byte entry: X, Y, then a word copied unchanged from the debris data. The cel byte
// and the cursor must be set beforehand, and db selects the bank of the high table.
void SceneSpecialEventBadEnd::appendParticleSprite() {
    const uint32_t offset = rd16(kSpriteCountWord);
    // The table holds 128 sprites; what does not fit is dropped rather than
    // written over the routine lists behind it.
    if (offset + kBeSpriteBytes > kBeSpriteTableEnd) return;
    const uint32_t cel = rd8(kBeDebrisCelByte);
    const uint32_t entry = kSpriteTable + offset;
    wr8(entry, (rd8(kBeDebrisSprites + 2 + cel) + rd8(ei::kCursorX)) & 0xFF);
    wr8(entry + 1, (rd8(kBeDebrisSprites + 3 + cel) + rd8(ei::kCursorY)) & 0xFF);
    wr16(entry + 2, rd16(kBeDebrisSprites + cel));
    const uint32_t high = bankBase(db) + rd16(kHighTableWord);
    // Four entries share one high byte, two bits each, so the byte moves down by two bits per
    // sprite. When the offset reaches a multiple of 16, for example going from 12 to 16, the
    // pointer moves on to the next byte.
    const uint32_t b = rd8(high);
    if (b != 0) wr8(high, b >> 2);
    const uint32_t next = offset + kBeSpriteBytes;
    wr16(kSpriteCountWord, next);
    if (next % kBeSpritesPerHighByte == 0) wr16(kHighTableWord, (rd16(kHighTableWord) + 1) & 0xFFFF);
}

// Uses up the delay first, then advances one frame every 4 calls. The 40th active call takes the
// frame to 10, and the particle is respawned at once without a sprite.
void SceneSpecialEventBadEnd::stepParticles() {
    image->fill(ei::kCursorX, 0, 4);
    for (uint32_t k = 0; k < kUsedParticles; ++k) {
        Particle& p = particles[k];
        if (p.delay >= 1) {
            --p.delay;
            continue;
        }
        if (--p.timer == 0) {
            ++p.frame;
            p.timer = kBeParticleTimer;
        }
        // Tested before the cel byte is written, so that byte stays within 0x80 to 0x89.
        if (p.frame > kBeParticleLastFrame) {
            initParticle(kBeFirstParticle + kBeParticleStride * k);
            continue;
        }
        wr8(kBeDebrisCelByte, static_cast<uint32_t>(p.frame) | kBeDebrisCelFlag);
        appendParticleSprite();
    }
}

// wordSlot() carries two different routine addresses in turn. The fade-out must be appended before
// the slot is reused for the countdown, which is left there together with kRoutineReplace as the
// result.
void SceneSpecialEventBadEnd::confirmToEnd() {
    if ((inputWord & ei::kDecideBit) == 0) return;
    writeSoundPort(kBeFadeSoundCommand, kBeFadeSoundSpeed, 0, 0);
    sendSoundPortCommand();
    wordSlot() = static_cast<int32_t>(kBeFadeOutRoutine);
    appendToWordList1();
    wordSlot() = static_cast<int32_t>(kBeCountdownRoutine);
    objectRoutineResult = kRoutineReplace;
}

// Hides the debris picture until load() shows it again, and starts the fade to gray with a full
// counter. Unlike startPlanetFade(), it leaves the fade step word alone.
void SceneSpecialEventBadEnd::stopParticles() {
    particlesVisible = 0;
    planetIndex = kBePlanetGray;
    fadeCounter = kFadeSteps;
    periodMask = kBeSlowPeriodMask;
}

void SceneSpecialEventBadEnd::startPlanetFade(int index) {
    planetIndex = index;
    wr16(kFadeStepByte, kBeFadeSpeedWord);
    fadeCounter = kFadeSteps;
}

// Takes 16 calls: the first gives 1 * 255 / 16 = 15, the eighth 127 and the last exactly 255. The
// other pictures keep their opacity, and a restarted fade begins again at 15.
void SceneSpecialEventBadEnd::crossFadeStep() {
    if (fadeCounter <= 0) return;
    --fadeCounter;
    if (planetIndex >= 0 && planetIndex < kPlanets) {
        planetOpacity[planetIndex] = (kFadeSteps - fadeCounter) * kBeOpaque / kFadeSteps;
    }
}

bool SceneSpecialEventBadEnd::step() {
    // A true result ends the step early, so the text records are not updated then.
    if (runEvent()) return true;
    updateText();
    return false;
}

void SceneSpecialEventBadEnd::updateText() {
    ending::showTextSprites(*this, textRecords, textStart, textEnd);
    // -1 marks an empty range, so a range serves a single step unless it is set again.
    textStart = textEnd = -1;
}

void SceneSpecialEventBadEnd::draw(cocos2d::RenderTexture*) {
    for (int i = 0; i < kPlanets; ++i) {
        if (planets[i] == nullptr) continue;
        cocos2d::Sprite* s = cocos2d::Sprite::createWithTexture(planets[i]);
        if (s == nullptr) continue;
        s->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        s->setPosition(kBePlanetX, kBePlanetTop);
        s->setOpacity(static_cast<GLubyte>(planetOpacity[i] & 0xFF));
        s->visit();
    }
    if (particlesVisible != 0) {
        constexpr int kMaskWidth = 512;
        constexpr int kMaskHeight = 192;
        // The outline is rendered into its own target before the debris, then laid over everything
        // drawn so far. Without a target the debris is still drawn, only unmasked.
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(kMaskWidth, kMaskHeight);
        if (target != nullptr) {
            target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
            drawCelAnimationStep(maskRecord, kBeOpaque);
            target->end();
        }
        constexpr int kDebrisFrames = 10;
        for (const Particle& p : particles) {
            // A spawned particle has an x of at least 64, so 0 marks a slot that was never filled,
            // such as those beyond kUsedParticles.
            if (p.delay >= 1 || p.x == 0) continue;
            debrisRecord.celMode = CelAnimationState::kFixedCelMode;
            debrisRecord.fixedCel = p.frame;
            debrisRecord.offsetX = p.x - 64;
            debrisRecord.offsetY = p.y - 16;
            // Fades with age: frame 0 is drawn at 255 and frame 9 at 25.
            drawCelAnimationStep(debrisRecord, (kDebrisFrames - p.frame) * kBeOpaque / kDebrisFrames);
        }
        if (target != nullptr && target->getSprite() != nullptr) {
            cocos2d::Sprite* m = target->getSprite();
            m->setPosition(kBeMaskCentreX, static_cast<float>(kMaskHeight) / 2.0f);
            // Adds no colour of its own and multiplies what is already on screen by the mask's
            // alpha. Transparent parts turn black, opaque parts stay as they are. The caption
            // therefore has to come after it.
            m->setBlendFunc(cocos2d::BlendFunc{GL_ZERO, GL_SRC_ALPHA});
            m->visit();
        }
    }
    // The text records are not drawn here; the first one being visible merely switches the caption
    // picture on.
    if (!textRecords.empty() && textRecords[0].visible != 0 && caption != nullptr) {
        ending::drawPictureAt(drawKit, caption, 0.0f, kBeCaptionY, ending::channelLevel(0));
    }
    applyBrightness();
}
