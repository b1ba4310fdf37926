/*
 * Reads the desktop's command line with CLI11, from the same table that gives the help text. Each
 * call builds a fresh CLI11 application whose callbacks run the table's setters, and CLI11's
 * exceptions become fields of Parsed, so callers never see the library.
 */
#include "app/OptionTable.h"

#include <CLI/CLI.hpp>

namespace {

// The table as a CLI11 application: options in table order, --help from their texts.
void build(const OptionTable& table, CLI::App& app) {
  app.description(table.description);
  app.footer(table.footer);
  app.get_formatter()->column_width(26);
  app.set_help_flag("-h,--help", "print this help");
  // Unknown words are reported in the parser's own terms (see parse).
  app.allow_extras();
  for (const OptionTable::Option& o : table.options) {
    if (o.flag) {
      app.add_flag(o.name, *o.flag, o.help);
      continue;
    }
    OptionTable::Setter set = o.set;
    // trigger_on_parse runs the setter each time the option is met, so a repeated --taps adds
    // every list in order.
    app.add_option_function<std::string>(
           o.name,
           [set](const std::string& v) {
             try {
               set(v);
             } catch (const OptionTable::Refused& e) {
               // ValidationError is a ParseError, so parse catches it below and passes the message
               // on.
               throw CLI::ValidationError(e.what());
             }
           },
           o.help)
        ->type_name(o.type)
        ->trigger_on_parse();
  }
}

}  // namespace

OptionTable::Parsed OptionTable::parse(const std::vector<std::string>& args, const std::string& program) const {
  Parsed parsed;
  CLI::App app("", program);
  build(*this, app);
  try {
    // The parser takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    app.parse(words);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is a ParseError too, so it must be caught first or help would be reported as an
    // error.
    parsed.help = true;
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.error = e.what();
    return parsed;
  }
  if (!app.remaining().empty()) {
    parsed.error = "unknown option \"" + app.remaining().front() + "\" (see --help)";
    return parsed;
  }
  for (const Option& o : options)
    if (app.count(o.name) > 0) parsed.given.insert(o.name);
  return parsed;
}

std::string OptionTable::help(const std::string& program) const {
  CLI::App app("", program);
  build(*this, app);
  return app.help();
}
