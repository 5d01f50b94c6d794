// The default web hosts: the maker's (its pages, the About box's links, the
// news ticker's file) and the game site's (the Rooms menu). The one place that
// names them. The settings file may name other hosts, each checked before use
// (ui/site_hosts.h); without such a line these are the hosts.
#pragma once

#define TW_MAKER_HOST "www.varnhold.example"
#define TW_MAKER_MAIL_DOMAIN "varnhold.example"
#define TW_GAME_HOST "www.dalvo.example"
