// The reference serializer's side of the conformance tests.
//   write-graphs DIR       writes every test graph to DIR/<name>.dat
//   dump FILE              reads a save and prints its values, one per line
//   reserialize IN OUT     reads a save and writes it again
//   bench ITERATIONS       times writing and reading the 46-level save: microseconds per round,
//                          best of the batches of 100 rounds
// The graphs here and in SaveGraphs.cpp must stay the same, value for value.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class SaveOracle {
  static string Fresh(string s) { return s == null ? null : new string(s.ToCharArray()); }

  static float Bits(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

  static PlayerData Base() {
    var p = new PlayerData();
    p.levels_progress = new List<LevelProgress>();
    p.characterUpgrades = new CharacterUpgrades();
    p.characterItems = new CharacterItems();
    p.profileData = new ProfileData();
    p.settingsData = new SettingsData();
    p.TutorialsData = new TutorialsData();
    return p;
  }

  static LevelProgress Level(string id, float result, bool completed, int stars) {
    var l = new LevelProgress();
    l.levelID = Fresh(id);
    l.result = result;
    l.completed = completed;
    l.numStars = stars;
    return l;
  }

  static PlayerData FirstRun() {
    var p = Base();
    p.adDay = -1;
    p.startDay = 40;
    p.VERSION = 2;
    p.profileData.publicResults = true;
    p.profileData.playerName = Fresh("Player_417");
    p.profileData.playerGUID = Fresh("0f8fad5b-d9cb-469f-a165-70867728950e");
    p.profileData.playerCharacterID = 1;
    p.profileData.numCoins = 3;
    p.settingsData.showNotifications = true;
    p.settingsData.vibrate = true;
    return p;
  }

  static PlayerData Campaign(int levels) {
    var p = Base();
    for (int i = 1; i <= levels; i++) {
      var l = Level("A" + i, i * 1.25f + 0.1f, i % 2 == 1, i % 4);
      if (i == 5) for (int c = 1; c <= 5; c++) l.coinsCollected.Add(c);
      if (i == 7) l.coinsCollected.Add(9);
      p.levels_progress.Add(l);
    }
    p.characterUpgrades.attackRate = 3;
    p.characterUpgrades.turretLevel = 1;
    p.characterUpgrades.attackDamage = 4;
    p.characterUpgrades.coins = 1;
    p.characterItems.units = 2;
    p.adCount = 5;
    p.adDay = 365;
    p.adYear = 2024;
    p.startDay = 12;
    p.lastLevelPlayed = Fresh("Scenes/Levels/L_" + levels);
    p.notificationShowed = true;
    p.profileData.publicResults = false;
    p.profileData.playerName = Fresh("\u00dcn\u00efc\u00f8d\u00e9 \u5766\u514b \ud83d\ude80");
    p.profileData.playerGUID = Fresh("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    p.profileData.playerCharacterID = 2;
    p.profileData.numCoins = 1234;
    p.profileData.xp = 77;
    p.settingsData.musicMuted = true;
    p.settingsData.vibrate = true;
    p.TutorialsData.basicTutorialCompleted = true;
    p.TutorialsData.upgradeTutorialCompleted = true;
    p.TutorialsData.loadingHintID = 6;
    p.TutorialsData.loadingScreenID = 3;
    p.VERSION = 2;
    return p;
  }

  static PlayerData Extremes() {
    var p = Base();
    p.levels_progress.Add(Level(null, Bits(0x80000000u), true, int.MaxValue));
    p.levels_progress.Add(Level("A2", Bits(0x00000001u), false, int.MinValue));
    p.levels_progress.Add(Level("A3", float.MaxValue, false, -1));
    p.levels_progress.Add(Level("A4", Bits(0x7f800000u), false, 0));
    p.levels_progress.Add(Level("", -1, false, 0));
    p.adCount = int.MinValue;
    p.adDay = -1;
    p.adYear = int.MaxValue;
    p.startDay = 366;
    p.VERSION = 1;
    p.profileData.playerCharacterID = -7;
    return p;
  }

  // Strings shared by several fields: the reference serializer writes them once and refers back.
  static PlayerData SharedStrings() {
    var p = FirstRun();
    string shared = Fresh("A1");
    for (int i = 0; i < 3; i++) p.levels_progress.Add(Level("A1", 2, true, 3));
    foreach (var l in p.levels_progress) l.levelID = shared;
    p.profileData.playerGUID = p.profileData.playerName;
    p.lastLevelPlayed = shared;
    return p;
  }

  static readonly string[] Names = { "firstRun", "campaign46", "extremes", "campaign513", "sharedStrings" };

  static PlayerData Graph(string name) {
    switch (name) {
      case "firstRun": return FirstRun();
      case "campaign46": return Campaign(46);
      case "extremes": return Extremes();
      case "campaign513": return Campaign(513);
      case "sharedStrings": return SharedStrings();
    }
    throw new ArgumentException(name);
  }

  static string Text(string s) {
    if (s == null) return "null";
    var sb = new StringBuilder("utf8:");
    foreach (byte b in Encoding.UTF8.GetBytes(s)) sb.Append(b.ToString("x2"));
    return sb.ToString();
  }

  static string Float(float f) { return "f:" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
  static string Bool(bool b) { return b ? "true" : "false"; }

  static void Dump(PlayerData p, TextWriter o) {
    o.WriteLine("levels_progress.count=" + p.levels_progress.Count);
    for (int i = 0; i < p.levels_progress.Count; i++) {
      var l = p.levels_progress[i];
      string k = "levels_progress[" + i + "].";
      o.WriteLine(k + "levelID=" + Text(l.levelID));
      o.WriteLine(k + "result=" + Float(l.result));
      o.WriteLine(k + "completed=" + Bool(l.completed));
      o.WriteLine(k + "numStars=" + l.numStars);
      o.WriteLine(k + "coinsCollected=" + string.Join(",", l.coinsCollected));
    }
    var u = p.characterUpgrades;
    o.WriteLine("characterUpgrades=" + u.attackRate + "," + u.turretLevel + "," + u.attackDamage + "," + u.coins);
    o.WriteLine("characterItems.units=" + p.characterItems.units);
    o.WriteLine("adCount=" + p.adCount);
    o.WriteLine("adDay=" + p.adDay);
    o.WriteLine("adYear=" + p.adYear);
    o.WriteLine("startDay=" + p.startDay);
    o.WriteLine("lastLevelPlayed=" + Text(p.lastLevelPlayed));
    o.WriteLine("notificationShowed=" + Bool(p.notificationShowed));
    var f = p.profileData;
    o.WriteLine("profileData=" + Bool(f.publicResults) + "," + Text(f.playerName) + "," + Text(f.playerGUID) + "," +
                f.playerCharacterID + "," + f.numCoins + "," + f.xp);
    var s = p.settingsData;
    o.WriteLine("settingsData=" + Bool(s.showNotifications) + "," + Bool(s.vibrate) + "," + Bool(s.musicMuted) + "," +
                Bool(s.soundMuted));
    var t = p.TutorialsData;
    o.WriteLine("TutorialsData=" + Bool(t.basicTutorialCompleted) + "," + Bool(t.upgradeTutorialCompleted) + "," +
                t.loadingHintID + "," + t.loadingScreenID);
    o.WriteLine("VERSION=" + p.VERSION);
  }

  static PlayerData Read(string path) {
    using (var f = File.OpenRead(path)) return (PlayerData)new BinaryFormatter().Deserialize(f);
  }

  static void Write(PlayerData p, string path) {
    using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, p);
  }

  static int Main(string[] args) {
    try {
      switch (args[0]) {
        case "write-graphs":
          foreach (var name in Names) Write(Graph(name), Path.Combine(args[1], name + ".dat"));
          return 0;
        case "dump":
          Dump(Read(args[1]), Console.Out);
          return 0;
        case "reserialize":
          Write(Read(args[1]), args[2]);
          return 0;
        case "bench": {
          // The best of batches of 100 rounds (some 0.1 s each), so that other work on the machine
          // counts as little as it can.
          int n = int.Parse(args[1]);
          var save = Campaign(46);
          var formatter = new BinaryFormatter();
          var stream = new MemoryStream();
          for (int i = 0; i < 500; i++) Round(formatter, save, stream);
          double best = double.MaxValue;
          for (int batch = 0; batch < Math.Max(1, n / 100); batch++) {
            var watch = System.Diagnostics.Stopwatch.StartNew();
            for (int i = 0; i < 100; i++) Round(formatter, save, stream);
            watch.Stop();
            best = Math.Min(best, watch.Elapsed.TotalMilliseconds * 1000.0 / 100);
          }
          Console.WriteLine(best.ToString("F3", System.Globalization.CultureInfo.InvariantCulture));
          return 0;
        }
      }
      Console.Error.WriteLine("unknown command " + args[0]);
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }

  static void Round(BinaryFormatter formatter, PlayerData save, MemoryStream stream) {
    stream.SetLength(0);
    formatter.Serialize(stream, save);
    stream.Position = 0;
    var read = (PlayerData)formatter.Deserialize(stream);
    if (read.levels_progress.Count != 46) throw new InvalidOperationException("bad round trip");
  }
}
