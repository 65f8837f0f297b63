#pragma once
// The game object a person steers. Its controller calls the command
// operations once per step; its update moves it, works out from the world
// whether it stands, climbs or flies, burns jetpack fuel, picks its resting
// animation and checks for the water. Damage never kills a character: when
// the armour runs out it is stunned, then invulnerable for a while, and its
// armour is refilled. Only the water kills it.
//
// Times are ticks of the game clock (63 to a second), speeds pixels per
// second, accelerations pixels per second squared; world y grows upward.

#include <array>
#include <cstdint>

#include "core/fixed.h"
#include "defs/properties.h"
#include "world/game_object.h"

class cBubble;
class cText;

// The animation sequences, in the order the character looks them up. The
// turn sequences (those whose label ends in "LEFT RIGHT") play forward when
// the character turns right and backward when it turns left.
enum eCharacterSequence : int {
    kSeqWalkLeft,
    kSeqWalkRight,
    kSeqWalkLeftRight,
    kSeqJumpLeft,
    kSeqJumpRight,
    kSeqJumpLeftRight,
    kSeqJetLeft,
    kSeqJetRight,
    kSeqJetLeftRight,
    kSeqDuckLeft,
    kSeqDuckRight,
    kSeqDuckLeftRight,
    kSeqWalkFireLeft,
    kSeqWalkFireRight,
    kSeqWalkFireUp,
    kSeqJumpFireLeft,
    kSeqJumpFireRight,
    kSeqJumpFireUpLeft,
    kSeqJumpFireUpRight,
    kSeqJetFireLeft,
    kSeqJetFireRight,
    kSeqJetFireUpLeft,
    kSeqJetFireUpRight,
    kSeqDuckFireLeft,
    kSeqDuckFireRight,
    kSeqStunned,
    kSeqCaptured,
    kSeqClimbing,
    kSeqKickLeft,
    kSeqKickRight,
    kSeqJetOnLeft,
    kSeqJetOffLeft,
    kSeqJetOnRight,
    kSeqJetOffRight,
    kCharacterSequenceCount
};
extern const char* const kCharacterSequenceLabels[kCharacterSequenceCount];

// The firing spot lists handed to the weapons, by label.
enum eFiringSpots : int {
    kSpotsWalkFireLeft,
    kSpotsWalkFireRight,
    kSpotsWalkFireUp,
    kSpotsJumpFireLeft,
    kSpotsJumpFireRight,
    kSpotsJumpFireUpLeft,
    kSpotsJumpFireUpRight,
    kSpotsJetFireLeft,
    kSpotsJetFireRight,
    kSpotsJetFireUpLeft,
    kSpotsJetFireUpRight,
    kSpotsDuckFireLeft,
    kSpotsDuckFireRight,
    kSpotsFireDown,
    kFiringSpotCount
};
extern const char* const kFiringSpotLabels[kFiringSpotCount];

inline constexpr int32_t kDefaultArmour = 100;
inline constexpr int32_t kFullJetpackFuel = 315;   // ticks: five seconds of flight
inline constexpr int32_t kFirstStunDuration = 126;  // ticks
inline constexpr int32_t kStunGrowth = 31;          // ticks added by every stun
inline constexpr int32_t kInvulnerableTime = 189;   // ticks after a reset or a stun
inline constexpr int32_t kRespawnDelay = 189;       // ticks from drowning to removal
inline constexpr int32_t kKickDelay = 63;
inline constexpr int kKickDistance = 35;
inline constexpr int kKickDamage = 50;
inline constexpr int kKickPoints = 30;         // the victim stays standing
inline constexpr int kKickStunPoints = 80;     // the victim is stunned
inline constexpr int kStunPenalty = -50;
inline constexpr int kDrowningPenalty = -200;
inline constexpr int kLabelHeight = 55;        // pixels above the character
inline constexpr int32_t kArmourLabelTicks = 63;
// The pull on a character that neither climbs nor flies.
inline constexpr cFixed kCharacterGravity = cFixed(-250);
inline constexpr cFixed kJumpSpeed = cFixed(178);  // also the hop off the top of stairs
inline constexpr int kWalkSpeed = 90;
inline constexpr int kJetSpeed = 80;  // sideways and up or down
inline constexpr int kClimbSpeed = 120;

inline constexpr int kFacingLeft = -1;
inline constexpr int kFacingRight = 1;

class cCharacter : public cGameObject {
public:
    // Built from its type definition and reset; not in any list (the player
    // puts itself into the player list). The label goes to the front of the
    // info text list.
    explicit cCharacter(cProperties* type);
    // Deletes both slots, the shapes, the spot lists and the label.
    ~cCharacter() override;
    // Nonzero keeps the character; 0 once it has been dead for 189 ticks.
    int Update() override;
    // amount in armour percent; a negative amount adds armour.
    virtual void Hurt(int amount);

    // Back to the state of a new life: standing, full armour and fuel, only
    // bullets, invulnerable for 189 ticks.
    void ResetCharacter();

    // --- commands of the controller ---
    void FaceLeft();
    void FaceRight();
    void WalkLeft();
    void WalkRight();
    void StopWalking();
    void StopMoving();
    void Jump();
    void Duck();
    void StandUp();
    void DuckFaceLeft();
    void DuckFaceRight();
    void AirFaceLeft();
    void AirFaceRight();
    void AirLeft();
    void AirRight();
    void JetpackOn();
    void JetpackOff();
    void JetFaceLeft();
    void JetFaceRight();
    void JetLeft();
    void JetRight();
    void FlyUp();
    void FlyDown();
    void Hover();
    void ClimbUp();
    void ClimbDown();
    void ClimbFaceLeft();
    void ClimbFaceRight();
    void ClimbLeft();
    void ClimbRight();
    // Kicks a player within the kick circle, else shoots sideways.
    void Fire();
    void FireUp();
    // Uses the second slot (mines, thumpers).
    void FireDown();

    // --- what the world does to it ---
    // A push of distance pixels along angle that ends at rest after half a
    // second; an instant speed along angle; platforms and stairs ignored for
    // platformTime ticks.
    void Knock(cFixed angle, int distance, cFixed instantSpeed, int platformTime);
    // The bubble carries the character until it bursts.
    void Capture(cBubble* bubble);
    void Release();
    // Shows text 55 pixels above the character for that many ticks.
    void ShowLabel(const char* text, int ticks);
    // Picks the resting animation for the current state.
    void ChooseAnimation();

    // Commands are not given before the stunned-until time.
    bool IsStunned() const;

    cList* firstSlot = nullptr;   // cInventory, owned; the front entry fires
    cList* secondSlot = nullptr;  // cInventory, owned; empty without mines or thumpers
    int32_t armour = kDefaultArmour;
    int32_t jetpackFuel = kFullJetpackFuel;
    int32_t jetpackOn = 0;
    int32_t deaths = 0;
    int32_t stuns = 0;
    int32_t shots = 0;
    int32_t onGround = 0;
    int32_t ducked = 0;
    int32_t climbing = 0;
    int32_t dead = 0;
    int32_t walkSpeed = 0;  // pixels per second
    int32_t stunDuration = kFirstStunDuration;
    int32_t facing = kFacingLeft;
    int32_t stunnedUntil = 0;
    int32_t invulnerableUntil = 0;
    int32_t nextShot = 0;
    int32_t fuelClock = 0;
    int32_t platformsIgnoredUntil = 0;
    int32_t respawnAt = 0;
    cObjectRef<cBubble> capturedBy;  // not owned
    std::array<cRange<cImage>, kCharacterSequenceCount> sequences{};
    cRange<cSound> gotHitSound;
    cList* standingShape = nullptr;   // cCircle, owned
    cList* duckedShape = nullptr;     // cCircle, owned
    cList* kickLeftShape = nullptr;   // cCircle, owned
    cList* kickRightShape = nullptr;  // cCircle, owned
    std::array<cList*, kFiringSpotCount> firingSpots{};  // cSpot lists, owned
    int32_t labelUntil = 0;
    cText* label = nullptr;  // owned; in the info text list

protected:
    // horizontal speed = horizontal speed - old walk speed + v; walk speed = v.
    void SetWalkSpeed(int v);
    // Plays the turn sequence when the facing changes.
    void TurnLeft(eCharacterSequence turn);
    void TurnRight(eCharacterSequence turn);
    // The queue emptied, then the sequence once, forward or backward, or
    // only its last image.
    void Play(eCharacterSequence s);
    void PlayBackward(eCharacterSequence s);
    void Hold(eCharacterSequence s);
    // Whether the sequence shown now is this one.
    bool IsCurrent(eCharacterSequence s) const;
    // No frame pending and the current one's time is over (or none shown).
    bool AnimationDone() const;
    void StopAllMotion();
    // The shooting half of Fire and FireUp once the kick is ruled out.
    void ShootWith(eCharacterSequence sequence, eFiringSpots spots, cFixed angle);
    // A player within the kick circle on the facing side, or none.
    cCharacter* FindKickVictim();
    void Drown();
    void UpdateLabel();
};
