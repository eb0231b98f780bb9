/*
 * Runs an enemy's side of the melee and the drops it leaves, with the snail as a variant that
 * hides in its shell. Contacts with ants fill the opponent list, warriors also the battle list,
 * and AddToList then asks for the fight, which turns the unit's other scripts off. UnitUpdate
 * counts the reload and starts swings, whose damage is passed on through SetDamageCasual and
 * SetDamageCritical. Losing the last opponent stops the fight; Death starts the death clip, and
 * AnimationDeath hands over to the unit's own death. A Load before Awake and Start keeps them from
 * replacing or scaling the restored values.
 */
#include "game/FightSystem/EnemyFighting.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/services/Log.h"
#include "game/Common/Perks.h"
#include "game/Common/RecordRead.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/Enemy.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// Health and damage are scaled in single precision: 1.1 x 10 is 11, not 12.
int ScaledUp(float coefficient, int value) {
  // The outer cast rounds the product to single precision before ceil sees it. Fractions go up:
  // 1.1 x 15 is 16.5 and gives 17.
  return static_cast<int>(std::ceil(static_cast<float>(coefficient * static_cast<float>(value))));
}

}  // namespace

// --- start-up ---------------------------------------------------------------------------------------

void EnemyFighting::Awake() {
  // Taken before Start scales health; after a load the record's maximum stays.
  if (!loaded) maxHealth = health;
  RegisterMessage("DropFood", [this] { DropFood(); });
}

void EnemyFighting::InitEnemy() {
  // Only empty links are filled, so what the creator gave is kept. Save and Load may run this
  // ahead of Start, because the difficulty is read through enemy. The hub is looked up before Init
  // runs.
  if (!father) father = gameObject();
  stopStartInterface = Link<IStopStartFighting>::On(father.get());
  if (!enemy)
    if (eng::GameObject* root = father.get()) enemy = root->GetComponent<Enemy>();
  if (!hub)
    if (Enemy* e = enemy.get()) hub = e->Hub();
  Init();
}

bool EnemyFighting::HardLevel() const {
  const Enemy* e = enemy.get();
  const IEnemyRegistry* r = e ? e->Registry() : nullptr;
  // Without an enemy or a registry the level counts as not hard.
  return r && r->Difficulty() == DifficultyLevel::Hard;
}

bool EnemyFighting::EndlessLevel() const {
  const Enemy* e = enemy.get();
  const IEnemyRegistry* r = e ? e->Registry() : nullptr;
  return r && r->GameMode() == EnumGameMode::EndlessMode;
}

void EnemyFighting::Start() {
  InitEnemy();
  started_ = true;
  // A record already holds scaled values, and scaling them again would make the enemy grow with
  // each load. A level both hard and endless still scales once.
  if (!loaded) {
    const bool hard = HardLevel();
    if (hard || EndlessLevel()) {
      health = ScaledUp(difficultyCoff, health);
      casualDamage = ScaledUp(difficultyCoff, casualDamage);
    }
    if (IHealseBar* bar = healseBar.get()) bar->Init(maxHealth, health, hard);
  }
  for (DropParameters& p : dropParameters)
    if (p.type == DropType::FlutterFood)
      if (IEnemyFoodDrop* d = p.foodDrop.get()) d->SetSpawnObject(gameObject());
}

void EnemyFighting::Regeneration(int value) {
  // Nothing is clipped here; Enemy::AddHealth passes at most what is missing up to maxHealth.
  health += value;
  if (IHealseBar* bar = healseBar.get()) bar->Regeneration(health);
}

void EnemyFighting::SetupForEndlessMode(float foodChanceCoefficient, float chitinChanceCoefficient) {
  for (DropParameters& p : dropParameters) {
    // Multiplied in place, so a second call compounds: 20 at 1.5 becomes 30, then 45.
    if (p.type == DropType::Food) p.foodProbability = ScaledUp(foodChanceCoefficient, p.foodProbability);
    if (p.type == DropType::Chitin) p.chitinProbability = ScaledUp(chitinChanceCoefficient, p.chitinProbability);
  }
}

// --- contacts -------------------------------------------------------------------------------------------

// The ant's rule runs for the same contact, before or after this one; both
// use the typed places with the ant's kind, so the pair ends in each other's
// lists once, whichever side the engine calls first.
void EnemyFighting::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || dying_) return;
  AntFighting* ant = other->GetComponent<AntFighting>();
  if (!ant || ant->dying()) return;
  // Both sides need room before either list changes; otherwise one fighter would hold an opponent
  // that does not hold it.
  if (!CheckAvailablePlaces(ant->antFightingType) || !ant->CheckAvailablePlaces()) return;
  ant->AddToList(this);
  AddToList(ant, ant->antFightingType);
}

void EnemyFighting::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other) return;
  AntFighting* ant = other->GetComponent<AntFighting>();
  if (!ant) return;
  // The typed removal is used so that a warrior leaves the battle list as well.
  RemoveFromList(ant, ant->antFightingType);
  ant->RemoveFromList(this);
}

// --- typed places -----------------------------------------------------------------------------------------

bool EnemyFighting::InBattleList(const IFighting* obj) const {
  for (const Link<IFighting>& l : battleAntList)
    if (l.get() == obj) return true;
  return false;
}

bool EnemyFighting::CheckAvailablePlaces(AntFightingType type) const {
  switch (type) {
    case AntFightingType::Queen: return true;
    case AntFightingType::Fighting: {
      // A warrior that died left the opponents through the untyped removal:
      // only those still fighting hold a place.
      int held = 0;
      // With a maximum of 3 and three warriors in the battle list, one of whom has left the
      // opponents, held is 2 and another warrior fits. Normal ants are not counted, so they cannot
      // keep a warrior out.
      for (const Link<IFighting>& l : battleAntList)
        if (l && InList(l.get())) ++held;
      return held < maxEnemyInFighting;
    }
    // A normal ant needs a place free among all opponents, whatever their kind.
    case AntFightingType::Normal: return static_cast<int>(enemies.size()) < maxEnemyInFighting;
  }
  return false;
}

void EnemyFighting::AddToList(IFighting* obj, AntFightingType type) {
  if (!obj) return;
  switch (type) {
    case AntFightingType::Queen:
      // The queen joins whatever the maximum, stays out of the battle list and has her own way of
      // starting the fight.
      if (!InList(obj)) enemies.push_back(LinkOf(obj));
      StartFightingWithQueen();
      break;
    case AntFightingType::Fighting:
      if (!InList(obj)) enemies.push_back(LinkOf(obj));
      if (!InBattleList(obj)) battleAntList.push_back(LinkOf(obj));
      // Warriors are admitted by their own count, so the whole list can now be one too long and a
      // normal ant has to make room.
      if (static_cast<int>(enemies.size()) > maxEnemyInFighting) RemoveNotFightingAnt();
      StartFighting();
      break;
    case AntFightingType::Normal:
      if (!InList(obj)) enemies.push_back(LinkOf(obj));
      StartFighting();
      break;
  }
}

void EnemyFighting::RemoveNotFightingAnt() {
  // Searches from the newest entry down to index 1, so the first opponent, the one FlipToAnt
  // faces, is never dropped. If the others are all warriors nobody goes, and the list stays over
  // the maximum.
  for (std::size_t i = enemies.size(); i-- > 1;) {
    IFighting* f = enemies[i].get();
    if (InBattleList(f)) continue;
    RemoveAt(i);
    // The own entry is already gone, so if the ant's removal calls back here it finds nothing to
    // remove twice.
    if (f) f->RemoveFromList(this);
    return;
  }
}

void EnemyFighting::RemoveFromList(IFighting* obj, AntFightingType type) {
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i].get() == obj) {
      RemoveAt(i);
      break;
    }
  if (type == AntFightingType::Fighting)
    for (std::size_t i = 0; i < battleAntList.size(); ++i)
      if (battleAntList[i].get() == obj) {
        battleAntList.erase(battleAntList.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  // StopFighting refuses during a stun, so a stunned enemy stays in the fight even with an empty
  // list.
  if (enemies.empty()) StopFighting();
}

// --- starting and stopping ----------------------------------------------------------------------------------

void EnemyFighting::StartSteps() {
  isFighting = true;
  if (IStopStartFighting* s = stopStartInterface.get()) s->StartFighting();
  EnableOtherScripts(false);
  // A reload still running is waited out, so breaking contact and returning brings no early swing.
  if (reloadTime < 0) SetAttack();
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetBool("Move", false);
}

void EnemyFighting::StartFighting() {
  if (!isFighting && !ignoreFighting && !disableFighting) {
    StartSteps();
    return;
  }
  // Already fighting, or told to ignore fights: raiders and semi-bosses
  // refuse. A failure to read the rank refuses too, and stays here: the
  // contact, frame or hit that asked goes on.
  try {
    Enemy* e = enemy.get();
    if (!e) throw std::runtime_error("the enemy component is missing");
    // An ordinary enemy goes on to StartSteps even if it is already fighting, so each ant that
    // joins runs the steps again; they swing only when the reload is below zero.
    if (e->isRaiding || e->GetEnemyRank() == EnemyRank::SemiBoss) return;
  } catch (const std::exception& ex) {
    const eng::Component* behaviour = stopStartInterface.component();
    eng::Log::Error("stopStartInterface is null 6 " + gameObject()->name() + " " +
                    (behaviour ? behaviour->gameObject()->name() : std::string("null")) + " :" + ex.what());
    return;
  }
  StartSteps();
}

void EnemyFighting::StartFightingWithQueen() {
  // Against the queen the swing starts at once: the reload, the rank and the ignore and disable
  // flags are not consulted.
  if (isFighting) return;
  isFighting = true;
  if (IStopStartFighting* s = stopStartInterface.get()) s->StartFighting();
  EnableOtherScripts(false);
  SetAttack();
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetBool("Move", false);
}

void EnemyFighting::StartFightingIfIgnore() {
  // SetStanlock uses this to halt a unit that ignores fights. isFighting stays as it was and no
  // swing starts.
  if (IStopStartFighting* s = stopStartInterface.get()) s->StartFighting();
  EnableOtherScripts(false);
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetBool("Move", false);
}

void EnemyFighting::StopFighting() {
  // A stun keeps the fight open, so the other scripts are not switched back on while it lasts.
  if (!isFighting || stanTime > 0) return;
  isFighting = false;
  if (IStopStartFighting* s = stopStartInterface.get()) s->StopFighting();
  // At zero health the scripts stay off for the death clip.
  if (health > 0) EnableOtherScripts(true);
  // Setting the same action again restores the walking flag that the start of the fight cleared.
  if (Enemy* e = enemy.get()) e->SetAction(e->action);
}

// --- the per-frame step ---------------------------------------------------------------------------------------

void EnemyFighting::UnitUpdate() {
  // The reload also runs down outside fights.
  if (reloadTime > 0) reloadTime -= eng::Time::deltaTime();
  if (isFighting) {
    UpdateList();
    FlipToAnt();
    // isFighting is read again, so a fight that ends inside UpdateList starts no swing.
    if (isFighting && reloadTime <= 0) SetAttack();
  }
  CheckIgnoreFighting();
}

void EnemyFighting::FlipToAnt() {
  if (enemies.empty()) return;
  const IFighting* first = enemies[0].get();
  const eng::GameObject* go = first ? first->FighterObject() : nullptr;
  const Enemy* e = enemy.get();
  eng::SpriteRenderer* body = e ? e->spriteRenderer.get() : nullptr;
  if (!go || !body) return;
  // Flipped only when the opponent stands to the right; an equal x leaves the sprite unflipped.
  body->flipX = go->transform()->position().x > transform()->position().x;
}

void EnemyFighting::CheckIgnoreFighting() {
  const Enemy* e = enemy.get();
  // With minHealthToFighting 0.5 and maxHealth 40 the limit is 20, so at 19 the enemy begins to
  // accept fights. This step only clears the flag.
  if (ignoreFighting && e && e->inDungeon && static_cast<float>(health) < minHealthToFighting * static_cast<float>(maxHealth))
    ignoreFighting = false;
}

// --- hits --------------------------------------------------------------------------------------------------------

bool EnemyFighting::Damage(int damage, eng::Color color, bool crit) {
  // False for a unit already dead, so attackers that count a kill on true do not count it again.
  if (health <= 0 || dying_) return false;
  if (!isFighting && !ignoreFighting && !disableFighting && !enemies.empty()) StartFighting();
  // The bar gets the hit first, because the base step can lead to Death, which turns the bar's
  // slider off.
  if (IHealseBar* bar = healseBar.get()) bar->SetDamage(damage);
  return BaseFighting::Damage(damage, color, crit);
}

void EnemyFighting::SetDamageCasual(IFighting* fighting, int damage) {
  // True means this hit killed the opponent.
  if (fighting->Damage(damage, casualDamageColor, false)) {
    ++kills;
    if (Enemy* e = enemy.get()) e->UpdateKillsCount();
  }
}

void EnemyFighting::SetDamageCritical(IFighting* fighting, int damage) {
  if (fighting->Damage(damage, casualDamageColor, true)) {
    ++kills;
    if (Enemy* e = enemy.get()) e->UpdateKillsCount();
  }
}

void EnemyFighting::DealingDamage() {
  BaseFighting::DealingDamage();
  // The same clip serves for breaking a dungeon cell. isFighting is read after the base step, so a
  // hit that ends the fight can strike the cell in the same call.
  if (Enemy* e = enemy.get(); e && !isFighting && e->action == Action::AttackDungeonCell) e->AttackDungeonCell();
}

void EnemyFighting::DealingDamageCritical() {
  BaseFighting::DealingDamageCritical();
  if (Enemy* e = enemy.get(); e && !isFighting && e->action == Action::AttackDungeonCell) e->AttackDungeonCell();
}

void EnemyFighting::LinkEffectToSprite() {
  IEffectsGUI* effect = effectsObject.get();
  const Enemy* e = enemy.get();
  // Does nothing without an effect or an enemy; both callers run it after the base class's part.
  if (effect && e) effect->SetSpriteRenderer(e->spriteRenderer.get(), effectParent.get());
}

void EnemyFighting::SetStanlock(float time) {
  const Enemy* e = enemy.get();
  // Bosses and semi-bosses shrug stuns off.
  if (e && e->GetEnemyRank() != EnemyRank::Default) return;
  BaseFighting::SetStanlock(time);
  // A unit that ignores fights still has its scripts running, so they are halted here for the
  // stun.
  if (ignoreFighting) StartFightingIfIgnore();
  LinkEffectToSprite();
}

// --- death and drops -----------------------------------------------------------------------------------------------

void EnemyFighting::Death() {
  if (IHealseBar* bar = healseBar.get()) bar->OffSliderRender();
  if (effectsObject) {
    // The stun ends together with its effect, so it no longer holds StopFighting back.
    stanTime = 0;
    ReleaseEffect();
  }
  // With the body collider off, the dying unit makes no new contacts through it.
  if (eng::Collider2D* body = colliderBody.get()) body->setEnabled(false);
  if (Enemy* e = enemy.get()) e->death = true;
  static const int kDeath = eng::Animator::StringToHash("Death");
  AnimatorTrigger(kDeath);
  EnableOtherScripts(false);
  AdvancePerk(PerkEnum::DecisiveBlow);
}

void EnemyFighting::AnimationDeath() {
  ReleaseEffect();
  // The unit's own death, such as Enemy::Death, destroys the object; if father has no IDeath,
  // nothing is removed here.
  if (IDeath* d = Link<IDeath>::On(father.get()).get()) d->Death();
}

int EnemyFighting::DrawCount(const DropParameters& p) const {
  // Equal ends give a fixed count without a draw.
  return p.count.x == p.count.y ? p.count.x : Rand::Random(p.count.x, p.count.y);
}

eng::Vector3 EnemyFighting::DropPosition(const DropParameters& p) const {
  const eng::Vector3 at = transform()->position();
  // Inside the underground grid (x above 40) the scatter is the tunnels'.
  const float half = at.x > 40 ? p.noiseUnderground : p.noiseForeground;
  // With half 0.5 and the body at x 50 the item lands between 49.5 and 50.5; z repeats the
  // scattered y.
  const float x = at.x + Rand::Random(-half, half), y = at.y + Rand::Random(-half, half);
  return {x, y, y};
}

void EnemyFighting::SpawnItems(const DropParameters& p, const eng::ObjectTemplate& item) {
  for (int spawned = 0; spawned < DrawCount(p); ++spawned)
    if (item) eng::Instantiate(item, DropPosition(p));
}

void EnemyFighting::DropFood() {
  for (const DropParameters& p : dropParameters) {
    switch (p.type) {
      case DropType::Food:
        // Each entry rolls for itself, so one death can leave several kinds of drop.
        if (Rand::Random(0, 100) < p.foodProbability) SpawnItems(p, p.foodPrefab);
        break;
      case DropType::Chitin: {
        const Enemy* e = enemy.get();
        const CellManager* cm = e ? e->cellManager.get() : nullptr;
        // valuableDrop adds points rather than scaling: 20 and 15 give 35.
        const int chance = p.chitinProbability + (cm ? cm->valuableDrop : 0);
        if (Rand::Random(0, 100) < chance) SpawnItems(p, p.chitinPrefab);
        break;
      }
      case DropType::FlutterFood:
        if (IEnemyFoodDrop* d = p.foodDrop.get()) d->SpawnFoodDrop(false);
        break;
      case DropType::Enemy: {
        Enemy* e = enemy.get();
        // The nest creates the children, so without one this entry yields nothing. Each child is
        // then moved close to the body.
        IEnemyNest* nest = e ? e->enemyBase.get() : nullptr;
        for (int spawned = 0; spawned < DrawCount(p); ++spawned)
          if (eng::GameObject* child = nest ? nest->SpawnEnemyWhenBossDied() : nullptr)
            child->transform()->setPosition(DropPosition(p));
        break;
      }
    }
  }
}

// --- saving ---------------------------------------------------------------------------------------------------------

std::string EnemyFighting::Save() {
  DB::BaseFightingBD r;
  SaveBaseFighting(r);
  // A fighter that has not run yet (a boss still inside its nest) is saved
  // as its first run scales it, since the load takes the record as final:
  // the difficulty then counts exactly once.
  if (!loaded && !started_ && ScalesOnFirstRun()) {
    // The difficulty is read through enemy, which may still be unset before the first run.
    if (!initialised_) InitEnemy();
    if (HardLevel() || EndlessLevel()) {
      // Only the record gets the scaled numbers. With 1.1 and health 10 it holds 11 while the
      // fighter keeps 10, which Start then scales itself.
      r.health = ScaledUp(difficultyCoff, health);
      r.casualDamage = ScaledUp(difficultyCoff, casualDamage);
    }
  }
  r.maxHealth = maxHealth;
  r.kills = kills;
  return eng::json::Write(r);
}

void EnemyFighting::Load(const std::string& file) {
  DB::BaseFightingBD r;
  std::string err;
  // Thrown before any field changes, so a refused record leaves the fighter as it was.
  if (!DataBank::ReadSavedRecord(file, r, &err)) throw DataBank::RecordRefused("!EnemyFighting load: " + err);
  if (!initialised_) InitEnemy();
  LoadBaseFighting(r);
  if (effectsObject) LinkEffectToSprite();
  maxHealth = r.maxHealth;
  kills = r.kills;
  if (IHealseBar* bar = healseBar.get()) bar->Init(maxHealth, health, HardLevel());
  // From here on Start leaves the restored values alone and Save writes them without scaling
  // again.
  loaded = true;
}

}  // namespace game

namespace game {

// --- the snail ------------------------------------------------------------------------------------------------

void SnailFighting::Start() {
  InitEnemy();
  // Unlike the base Start, this scales nothing and sets up no bar. A shell time restored
  // beforehand is kept.
  if (!shellRestored_) shellTimeLeft = static_cast<float>(Utils::Rand::RandomFull(withoutShellTime));
}

void SnailFighting::RestoreShellTimeLeft(float seconds) {
  shellTimeLeft = seconds;
  shellRestored_ = true;
}

void SnailFighting::SetShell(bool value) {
  inShell = value;
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetBool("Hide", value);
}

void SnailFighting::CheckShell() {
  if (shellTimeLeft > 0) {
    shellTimeLeft -= eng::Time::deltaTime();
    return;
  }
  SetShell(!inShell);
  // SetShell has already flipped inShell, so the time drawn belongs to the new state: coming out
  // draws from withoutShellTime.
  shellTimeLeft = static_cast<float>(Utils::Rand::RandomFull(inShell ? shellTime : withoutShellTime));
}

void SnailFighting::UnitUpdate() {
  if (reloadTime > 0) reloadTime -= eng::Time::deltaTime();
  if (!isFighting) return;
  // Shell time runs only in fights. It comes before UpdateList, so if that ends the fight,
  // StopFighting brings the snail out and nothing later in the step hides it again.
  CheckShell();
  UpdateList();
  FlipToAnt();
  if (isFighting && reloadTime < 0) SetAttack();
}

bool SnailFighting::Damage(int damage, eng::Color color, bool crit) {
  if (health <= 0 || dying_) return false;
  if (!isFighting && !ignoreFighting && !enemies.empty()) StartFighting();
  static const int kDamaged = eng::Animator::StringToHash("Damaged");
  AnimatorTrigger(kDamaged);
  // Inside the shell only a critical hit gets through.
  const int taken = inShell && !crit ? 0 : damage;
  health -= taken;
  SpawnDamageUI(taken, color, crit);
  return DieIfOutOfHealth();
}

void SnailFighting::StopFighting() {
  if (!isFighting || stanTime > 0) return;
  isFighting = false;
  if (IStopStartFighting* s = stopStartInterface.get()) s->StopFighting();
  if (health > 0) EnableOtherScripts(true);
  // The zeroed timer makes CheckShell flip the state and draw a new time; SetShell(false) then
  // leaves the snail outside whichever way it flipped.
  shellTimeLeft = 0;
  CheckShell();
  SetShell(false);
  if (Enemy* e = enemy.get()) e->SetAction(e->action);
}

}  // namespace game
