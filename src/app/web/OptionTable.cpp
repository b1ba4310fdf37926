#include "app/OptionTable.h"

// The page passes only words it built itself from its address ("--scene PATH", "--frame-step S"),
// so a plain walk over the table does: a flag alone, a value option followed by its value.
OptionTable::Parsed OptionTable::parse(const std::vector<std::string>& args, const std::string&) const {
  Parsed parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-h" || args[i] == "--help") {
      parsed.help = true;
      return parsed;
    }
    const Option* option = nullptr;
    for (const Option& o : options)
      if (o.name == args[i]) option = &o;
    if (!option) {
      parsed.error = "unknown option \"" + args[i] + "\" (see --help)";
      return parsed;
    }
    if (option->flag) {
      *option->flag = true;
    } else if (i + 1 >= args.size()) {
      parsed.error = option->name + " needs a value";
      return parsed;
    } else {
      try {
        option->set(args[++i]);
      } catch (const Refused& e) {
        parsed.error = e.what();
        return parsed;
      }
    }
    parsed.given.insert(option->name);
  }
  return parsed;
}

std::string OptionTable::help(const std::string& program) const {
  std::string out = "usage: " + program + " [options]\n" + description + "\n";
  for (const Option& o : options) out += "  " + o.name + (o.type.empty() ? "" : " " + o.type) + "\n";
  return out + footer + "\n";
}
