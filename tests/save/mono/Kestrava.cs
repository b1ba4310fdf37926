// The save records as the reference serializer sees them: same class names, same fields in the
// same order, in a library named Kestrava, Version=1.0.0.0. Used only by the conformance tests.
using System;
using System.Collections.Generic;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class LevelProgress {
  public string levelID = "";
  public float result = -1;
  public bool completed;
  public int numStars;
  public List<int> coinsCollected = new List<int>();
}

[Serializable]
public class CharacterUpgrades {
  public int attackRate, turretLevel, attackDamage, coins;
}

[Serializable]
public class CharacterItems {
  public int units;
}

[Serializable]
public class ProfileData {
  public bool publicResults;
  public string playerName;
  public string playerGUID;
  public int playerCharacterID;
  public int numCoins;
  public int xp;
}

[Serializable]
public class SettingsData {
  public bool showNotifications, vibrate, musicMuted, soundMuted;
}

[Serializable]
public class TutorialsData {
  public bool basicTutorialCompleted, upgradeTutorialCompleted;
  public int loadingHintID, loadingScreenID;
}

[Serializable]
public class PlayerData {
  public List<LevelProgress> levels_progress;
  public CharacterUpgrades characterUpgrades;
  public CharacterItems characterItems;
  public int adCount;
  public int adDay;
  public int adYear;
  public int startDay;
  public string lastLevelPlayed;
  public bool notificationShowed;
  public ProfileData profileData;
  public SettingsData settingsData;
  public TutorialsData TutorialsData;
  public int VERSION;
}
