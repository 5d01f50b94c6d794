// The maker's web host: the one place that names it. The About box, the
// support pages and the news ticker build their addresses from it at compile
// time (string-literal concatenation), so changing the host is one edit and
// nothing read at run time can redirect them.
#pragma once

#define TW_MAKER_HOST "www.varnhold.example"
#define TW_MAKER_MAIL_DOMAIN "varnhold.example"
