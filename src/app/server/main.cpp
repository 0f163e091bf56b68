#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "backend/Access.h"
#include "backend/LocalServer.h"
#include "backend/Services.h"
#include "engine/core/DateTime.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"

namespace {

constexpr int kDefaultPort = 8470;

void Serve(const LocalServer::Options& options) {
    // Blocked before the server's threads start, so that only this one hears them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const LocalServer server(options);
    fmt::print("Serving at {}\n", server.Url());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
}

void PrintLogs(backend::Database& db, int count) {
    const Json lines = db.Run("SELECT * FROM (SELECT * FROM logs ORDER BY id DESC LIMIT ?) ORDER BY id", {count});
    for (const Json& line : lines.Items()) {
        fmt::print("{} {} {}\n", DateTime::FromEpochSeconds(line["time"].AsDouble()).ToString(),
                   line["kind"].AsString(), line["fields"].AsString());
    }
}

CLI::App* AddCodeCommand(CLI::App& app, const char* name, const char* description, backend::CodeOffer& offer) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("--items", offer.Items, "What it pays, like gold:500,diamond:20")->required();
    command->add_option("--code", offer.Code, "The code itself; made up when left out");
    command->add_option("--uses", offer.Uses, "How many players can redeem it")->check(CLI::PositiveNumber);
    command->add_flag("!--not-ready", offer.Ready, "Players are told to come back; create it again to release it");
    return command;
}

CLI::App* AddPurchaseCommand(CLI::App& app, backend::ExternalPurchase& purchase) {
    CLI::App* command = app.add_subcommand("purchase", "Book a purchase made outside the game; prints the account id");
    command->add_option("user", purchase.UserId, "The player's id")->required();
    command->add_option("--items", purchase.Items, "What one product holds, like gold:500,diamond:20")->required();
    command->add_option("--sku", purchase.Sku, "The product's code")->default_val("bundle");
    command->add_option("--title", purchase.Title, "The product's name")->default_val("Harbour bundle");
    command->add_option("--price", purchase.Price, "The price of one")->check(CLI::NonNegativeNumber);
    command->add_option("--quantity", purchase.Quantity, "How many were bought")->check(CLI::PositiveNumber);
    return command;
}

}  // namespace

int main(int argc, char** argv) try {
    LocalServer::Options options{.DataFolder = Paths::Data() / "server", .Port = kDefaultPort};
    backend::CodeOffer offer;
    backend::ExternalPurchase purchase;
    std::string user;
    int logCount = 50;

    CLI::App app("Quayside's server. With no subcommand it serves until it is interrupted.");
    app.fallthrough()->require_subcommand(0, 1);
    app.add_option("--data-dir", options.DataFolder, "The folder of the database")->capture_default_str();
    app.add_option("--content", options.ContentFolder, "The compiled content to serve")->check(CLI::ExistingDirectory);
    app.add_option("--host", options.Host, "The address to listen on")->capture_default_str();
    app.add_option("--port", options.Port, "0 takes a free one")->check(CLI::Range(0, 65535))->capture_default_str();

    CLI::App* coupon = AddCodeCommand(app, "coupon", "Create a coupon; prints its code", offer);
    coupon->add_option("category", offer.Category, "The campaign that it belongs to")->required();
    const CLI::App* support = AddCodeCommand(app, "support-code", "Create a support code; prints it", offer);
    const CLI::App* book = AddPurchaseCommand(app, purchase);
    CLI::App* restore = app.add_subcommand("restore", "Offer a player's uploaded save; prints the restore code");
    restore->add_option("user", user, "The player's id, or the support tag that the options screen shows")->required();
    int payment = 0;
    std::string refund;
    CLI::App* mallOrder = app.add_subcommand("mall-order", "Book a paid order of the partner mall; prints its id");
    mallOrder->add_option("user", user, "The player's id")->required();
    mallOrder->add_option("--paid", payment, "What the player paid; a hundredth of it is the reward")
        ->check(CLI::PositiveNumber)
        ->required();
    CLI::App* mallRefund = app.add_subcommand("mall-refund", "Refund a paid order of the partner mall");
    mallRefund->add_option("order", refund, "The order's id")->required();
    CLI::App* logs = app.add_subcommand("logs", "Print the latest logs");
    logs->add_option("count", logCount, "How many")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    Settings::LoadOverrides(Paths::Config());
    if (app.get_subcommands().empty()) {
        Serve(options);
        return 0;
    }
    backend::Database db(options.DataFolder);
    if (*coupon || *support) fmt::print("{}\n", backend::CreateCode(db, offer));
    if (*book) fmt::print("{}\n", backend::CreatePurchase(db, purchase));
    if (*restore) {
        const std::string tagged = backend::PlayerOfTag(db, user);
        fmt::print("{}\n", backend::PrepareRestore(db, tagged.empty() ? user : tagged));
    }
    if (*mallOrder) fmt::print("{}\n", backend::CreatePartnerOrder(db, user, payment));
    if (*mallRefund && !backend::RefundPartnerOrder(db, refund)) throw std::runtime_error("no paid order " + refund);
    if (*logs) PrintLogs(db, logCount);
    return 0;
} catch (const std::exception& failure) {
    fmt::print(stderr, "quayside-server: {}\n", failure.what());
    return 1;
}
