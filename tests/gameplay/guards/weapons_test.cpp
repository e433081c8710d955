// The iron rod: taking it in hand, the attack button's swings with the hit volume on for half a
// second each, an attack cut short, and the character's health under the rod's hit volume
// (layer 14) and ApplyDamage, dying once.

#include "gameplay/weapons/weapon_attack.h"
#include "gameplay/weapons/weapon_behavior.h"
#include "guard_fixture.h"

namespace GuardTesting {
namespace {

// Swings the iron rod by button, takes it in hand, and hurts a guard, checking flags, timing and
// hit points after each step. In the attack tests an accepted press flips meleeSwingLeft at once
// and turns the hit volume on for half a second; a press during that time is ignored. The attack
// tests run one frame after MakeRig before pressing anything. The damage tests use no rig: a moved
// trigger box or a direct ApplyDamage call deals the blow.
class Weapons : public GuardScene {
 protected:
  // The rod rig: a model with the rod animator, a layer-14 capsule hit volume, an attack button.
  WeaponAttack& MakeRig(WeaponAttack::EventType wiring) {
    // The batch stays open until the function returns, so the attack has its wiring type, button,
    // model and hit volume assigned before it closes.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& rig = engine().CreateObject("WeaponRig");
    GameObject& model = engine().CreateObject("IronRod");
    model.AddComponent<Platform::Animator>().controllerPath = "Animators/IronRod";
    volume = &engine().CreateObject("HitVolume");
    volume->layer = CharacterDamage::kWeaponLayer;
    auto& capsule = volume->AddComponent<Platform::CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.SetEnabled(false);
    GameObject& buttonObject = engine().CreateObject("AttackButton");
    buttonObject.AddComponent<Platform::RectTransform>();
    auto& button = buttonObject.AddComponent<Platform::Button>();
    buttonObject.AddComponent<Platform::EventTrigger>();
    rig.AddComponent<Platform::AudioSource>().playOnAwake = false;
    auto& attack = rig.AddComponent<WeaponAttack>();
    attack.eventType = wiring;
    attack.actionButton = &button;
    attack.weaponObject = &model;
    attack.weponObj = volume;
    return attack;
  }
  // Fires each matching entry, as a real pointer event would. MakeRig never assigns eventTrigger,
  // so the attack must have filled it in before this is called; the pointer is dereferenced
  // without a check.
  void PressAttack(WeaponAttack& attack, bool down) {
    auto& trigger = *attack.eventTrigger;
    for (auto& entry : trigger.triggers) {
      if (entry.eventID == (down ? Platform::EventTriggerType::PointerDown
                                 : Platform::EventTriggerType::PointerUp)) {
        entry.callback.Invoke({0.0f, 0.0f});
      }
    }
  }
  GameObject* volume = nullptr;
};

TEST_F(Weapons, AClickSwingsOnceWithTheHitVolumeOnForHalfASecondAndSwingsAlternate) {
  WeaponAttack& attack = MakeRig(WeaponAttack::EventType::OnClick);
  Step();
  attack.actionButton->onClick.Invoke();
  EXPECT_TRUE(attack.IsHitVolumeOn());
  EXPECT_TRUE(attack.meleeSwingLeft);
  Simulate(0.25);
  attack.actionButton->onClick.Invoke();  // ignored while the attack runs
  // This is 0.25 + 0.2 = 0.45 s after the first click, still inside the half second; the next 0.1
  // s makes it 0.55 s. Had the click at 0.25 s restarted the attack, the volume would stay on
  // until 0.75 s and the check below would fail.
  Simulate(0.2);
  EXPECT_TRUE(attack.IsHitVolumeOn());
  Simulate(0.1);
  EXPECT_FALSE(attack.IsHitVolumeOn());
  EXPECT_FALSE(attack.isWeaponHit);
  attack.actionButton->onClick.Invoke();
  EXPECT_FALSE(attack.meleeSwingLeft) << "the second attack swings right";
  // The flag flips with the click, but the animator changes state only on the next frame, hence
  // the Step between the two name checks.
  EXPECT_EQ(attack.weaponAnimator->GetCurrentAnimatorStateInfo(0).name, "Held");
  Step();
  EXPECT_EQ(attack.weaponAnimator->GetCurrentAnimatorStateInfo(0).name, "SwingRight");
}

TEST_F(Weapons, AHeldButtonSwingsEveryHalfSecondUntilReleased) {
  WeaponAttack& attack = MakeRig(WeaponAttack::EventType::OnEventTrigger);
  Step();
  attack.SetEnabled(false);  // enabling again must not double the listeners
  attack.SetEnabled(true);
  int swings = 0;
  bool last = attack.meleeSwingLeft;
  PressAttack(attack, true);
  // Runs 120 frames, which at 64 a second is 1.875 s: past the swing at 1.5 s and short of a fifth
  // at 2 s. Since the flag flips once per swing, counting its changes counts the swings.
  for (int frame = 0; frame < 64 * 2 - 8; ++frame) {
    if (attack.meleeSwingLeft != last || frame == 0) ++swings;
    last = attack.meleeSwingLeft;
    Step();
  }
  EXPECT_EQ(swings, 4);  // at 0, 0.5, 1 and 1.5 s
  PressAttack(attack, false);
  EXPECT_TRUE(attack.IsHitVolumeOn()) << "the running swing completes";
  PressAttack(attack, true);  // a press while it runs is ignored: the attack still ends
  EXPECT_FALSE(attack.isPressed);
  Simulate(0.6);
  EXPECT_FALSE(attack.IsHitVolumeOn());
}

TEST_F(Weapons, AnAttackCutShortLeavesNoLiveHitVolumeAndTheButtonWorksAfter) {
  WeaponAttack& attack = MakeRig(WeaponAttack::EventType::OnClick);
  Step();
  attack.actionButton->onClick.Invoke();
  ASSERT_TRUE(attack.IsHitVolumeOn());
  attack.gameObject().SetActive(false);  // into a car
  EXPECT_FALSE(attack.IsHitVolumeOn());
  // Twice a swing's length passes while the rig is inactive. The cut attack must not stay marked
  // as running, or the click after reactivation would be ignored like one made in mid-swing.
  Simulate(1.0);
  attack.gameObject().SetActive(true);
  Step();
  attack.actionButton->onClick.Invoke();
  EXPECT_TRUE(attack.IsHitVolumeOn());
  Simulate(0.6);
  EXPECT_FALSE(attack.IsHitVolumeOn());
}

TEST_F(Weapons, TheRodGoesInHandOnlyOnceFound) {
  Game_Manager* manager = nullptr;
  WeaponBehavior* weapon = nullptr;
  GameObject *rod = nullptr, *attackButton = nullptr, *inHand = nullptr, *away = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    manager = &engine().CreateObject("GameManager").AddComponent<Game_Manager>();
    manager->IsIronRoadSelected = false;
    rod = &engine().CreateObject("Rod");
    attackButton = &engine().CreateObject("AttackButton");
    GameObject& toggle = engine().CreateObject("WeaponToggle");
    inHand = &engine().CreateObject("InHandLook");
    away = &engine().CreateObject("AwayLook");
    inHand->transform().SetParent(&toggle.transform(), false);
    away->transform().SetParent(&toggle.transform(), false);
    weapon = &engine().CreateObject("Weapon").AddComponent<WeaponBehavior>();
    weapon->weaponItems.weaponObject = rod;
    weapon->weaponItems.weaponButton = attackButton;
    weapon->weaponItems.playerHealthBarParent = &health->gameObject();
    weapon->weaponItems.weaponActivatorBtn = &toggle;
  }
  Step();
  EXPECT_FALSE(rod->activeSelf());
  EXPECT_FALSE(attackButton->activeSelf());
  EXPECT_TRUE(health->gameObject().activeSelf());
  EXPECT_TRUE(away->activeSelf());
  EXPECT_FALSE(inHand->activeSelf());

  weapon->SelectWeaponOnClick();  // not found yet: nothing changes
  EXPECT_FALSE(weapon->activeHandWeapon);
  EXPECT_FALSE(rod->activeSelf());
  EXPECT_TRUE(health->gameObject().activeSelf());
  EXPECT_FALSE(manager->ISholdWeapon);

  // The flag is read at the click: no frame runs between setting it and the call, yet the rod is
  // taken in hand.
  manager->IsIronRoadSelected = true;
  weapon->SelectWeaponOnClick();
  EXPECT_TRUE(weapon->activeHandWeapon);
  EXPECT_TRUE(rod->activeSelf());
  EXPECT_TRUE(attackButton->activeSelf());
  EXPECT_TRUE(inHand->activeSelf());
  EXPECT_FALSE(away->activeSelf());
  EXPECT_TRUE(manager->ISholdWeapon);

  // The same call toggles. Putting the rod away also hides the health object, unlike the first
  // frame, where the rod is away and health is shown.
  weapon->SelectWeaponOnClick();
  EXPECT_FALSE(weapon->activeHandWeapon);
  EXPECT_FALSE(rod->activeSelf());
  EXPECT_FALSE(health->gameObject().activeSelf());
  EXPECT_TRUE(away->activeSelf());
  EXPECT_FALSE(manager->ISholdWeapon);
}

struct HitCase {
  const char* name;
  int layer;
  bool damageDetection;
  // Hit points left of 100 after one contact: 80 where the blow counts, so it takes 20, and 100
  // where it is ignored.
  float hitPointsAfterOne;
};

TEST_F(Weapons, OnlyTheRodsLayerDamagesAndOnlyWithDetectionOn) {
  MakePlayer({0, 0.05f, -25});
  NpcController& npc = MakeGuard({0, 0.05f, 5});
  CharacterDamage& damage = Damage(npc);
  GameObject& blow = AddBox("Blow", {0, 1, 20}, {0.3f, 0.3f, 0.3f});
  blow.GetComponent<Platform::BoxCollider>()->isTrigger = true;
  for (const HitCase& c : {HitCase{"rod", 14, true, 80.0f}, HitCase{"other layer", 0, true, 100.0f},
                           HitCase{"detection off", 14, false, 100.0f}}) {
    SCOPED_TRACE(c.name);
    damage.hitPoints = 100.0f;
    damage.damageDetection = c.damageDetection;
    blow.layer = c.layer;
    blow.transform().SetPosition({0, 1, 5});
    // Two frames pass, yet the rod row expects 80 and not 60: one contact is one blow.
    Step(2);
    EXPECT_FLOAT_EQ(damage.hitPoints, c.hitPointsAfterOne);
    // Moves the box clear of the guard, so that the next row starts with a new contact instead of
    // an overlap left from this one.
    blow.transform().SetPosition({0, 1, 20});
    Step(2);
  }
  damage.ApplyDamage(30.0f);  // detection off, ApplyDamage still counts
  EXPECT_FLOAT_EQ(damage.hitPoints, 70.0f);
}

TEST_F(Weapons, FiveRodBlowsOrOneHeavyBlowKillOnce) {
  MakePlayer({0, 0.05f, -25});
  NpcController& npc = MakeGuard({0, 0.05f, 5});
  CharacterDamage& damage = Damage(npc);
  int deaths = 0;
  damage.OnDeadEvent.AddListener([&] { ++deaths; });
  Step();
  damage.damageDetection = true;
  for (int i = 0; i < 4; ++i) damage.ApplyDamage(CharacterDamage::kWeaponDamage);
  EXPECT_FALSE(damage.isDead);
  damage.ApplyDamage(150.0f);
  EXPECT_TRUE(damage.isDead);
  EXPECT_FALSE(damage.damageDetection);
  // Neither call may raise the death event again. Detection is off by now, but that does not stop
  // ApplyDamage, as the test above shows, so the single death has to come from the guard being
  // dead already.
  damage.ApplyDamage(20.0f);
  damage.ApplyDamage(150.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(damage._isAlive);
  Step();
  EXPECT_EQ(
      npc.gameObject().GetComponent<Platform::Animator>()->GetCurrentAnimatorStateInfo(0).name,
      "Dead");
}

}  // namespace
}  // namespace GuardTesting
